#pragma once

class AuthController;

/** @brief The registered AuthController, made and registered with its services on first use. */
AuthController &registeredAuthController();
