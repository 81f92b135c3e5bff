#pragma once
// Finds where this device's recorded videos are fetched from: the video base of the media
// server in use, and a fallback. Static state; the bases keep their values for the run.
#include <QString>

class RecordVideoView {
public:
    RecordVideoView() = delete;

    static inline QString videoViewPath = QStringLiteral("");
    static inline QString videoViewPathAlt = QStringLiteral("");

    // Loads the server table and keeps the bases of the entry that names RED5_PATH.
    static void loadVideoUrl();

    // Empties the bases (tests).
    static void reset();
};
