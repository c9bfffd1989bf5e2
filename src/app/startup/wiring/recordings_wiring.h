#pragma once

struct Foundations;
class DeferredBuilder;
class DownloadManager;
class InstantRecording;
class LiveChannelsController;
class PlayerController;
class ScheduledRecordingsController;

struct RecordingsWiring
{
    ScheduledRecordingsController *scheduled;
    DownloadManager *downloads;
    InstantRecording *instant;
};

/** @brief Scheduled and instant recordings of live channels, and the downloads of films. */
RecordingsWiring wireRecordings(const Foundations &base, const DeferredBuilder &deferred, LiveChannelsController *live,
                                PlayerController *player);
