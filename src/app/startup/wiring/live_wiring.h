/*
 * Declares the live TV wiring step and the controllers it hands back.
 */
#pragma once

struct Foundations;
class DeferredBuilder;
class FavoritesController;
class LiveChannelsController;
class PlayerController;

struct LiveWiring
{
    /* Null when its builder failed, for instance without a player, so users must test it. */
    LiveChannelsController *live;
    FavoritesController *favorites;
};

LiveWiring wireLive(const Foundations &base, const DeferredBuilder &deferred, PlayerController *player);
