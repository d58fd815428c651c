// SPDX-License-Identifier: MIT
#pragma once

// The plot's sound on the default audio output: interleaved 32-bit float stereo at the core's
// rate. The output is opened ahead, with prepare(), so that play() only hands the samples over
// and the sound starts at once. A new play() replaces what plays. Without an output, or when it
// fails, unavailable() is emitted instead, once for each sound that could not play.

#include <QObject>

#include <memory>
#include <vector>

class QAudioSink;
class QMediaDevices;

class PlotSound : public QObject {
    Q_OBJECT

public:
    explicit PlotSound(QObject* parent = nullptr);
    ~PlotSound() override;

    // Opens the default output if it is not open yet; false when there is none.
    bool prepare();
    void play(std::vector<float> samples);
    void stop();
    bool isPlaying() const { return playing_; }

signals:
    // The sound came to its end by itself.
    void finished();
    void unavailable();

private:
    class Samples;

    void stateChanged();
    void fail();

    QMediaDevices* devices_ = nullptr;
    QAudioSink* sink_ = nullptr;
    Samples* samples_ = nullptr;
    bool playing_ = false;
};
