#pragma once

struct Foundations;
class DeferredBuilder;
class PlayerController;

/**
 * @brief The radio controller; on a TV the radio page makes it when it first asks for it, and its
 * init runs then. QML reaches it through its singleton, which this provides.
 */
void wireRadio(const Foundations &base, const DeferredBuilder &deferred, PlayerController *player);
