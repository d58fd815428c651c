// SPDX-License-Identifier: MIT
#include "desktop/plotsound.h"

#include "core/sound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <cstring>

// The samples as the sink pulls them, from the first.
class PlotSound::Samples : public QIODevice {
public:
    explicit Samples(QObject* parent)
        : QIODevice(parent) {}

    // Closing and reopening goes through the open() override, which moves the read position back
    // to the first sample.
    void reset(std::vector<float> samples) {
        samples_ = std::move(samples);
        if (isOpen())
            close();
        open(QIODevice::ReadOnly);
    }
    // Sequential tells the sink to read forward only, without seeking.
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override {
        // Bytes left in the samples plus any bytes QIODevice itself holds; atEnd() is true once
        // both reach zero.
        return qint64(samples_.size() * sizeof(float)) - read_ + QIODevice::bytesAvailable();
    }
    bool atEnd() const override { return bytesAvailable() == 0; }

protected:
    qint64 readData(char* data, qint64 size) override {
        const qint64 total = qint64(samples_.size() * sizeof(float));
        // For 10 floats (40 bytes) with 32 already read and 1024 asked, 8 bytes are copied; the
        // next call returns 0.
        const qint64 count = std::min(size, total - read_);
        if (count <= 0)
            return 0;
        std::memcpy(data, reinterpret_cast<const char*>(samples_.data()) + read_, size_t(count));
        read_ += count;
        return count;
    }
    // The device is read-only: writes always fail.
    qint64 writeData(const char*, qint64) override { return -1; }
    bool open(OpenMode mode) override {
        // Every open starts reading at the first sample again.
        read_ = 0;
        return QIODevice::open(mode);
    }

private:
    std::vector<float> samples_;
    qint64 read_ = 0;
};

PlotSound::PlotSound(QObject* parent)
    : QObject(parent)
    , samples_(new Samples(this)) {}

PlotSound::~PlotSound() {
    if (sink_)
        sink_->stop();
}

bool PlotSound::prepare() {
    // Once a sink exists, the output is not opened again until fail() has dropped it.
    if (sink_)
        return true;
    if (!devices_)
        devices_ = new QMediaDevices(this);
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(core::sound::kSampleRate);
    format.setChannelCount(core::sound::kChannels);
    format.setSampleFormat(QAudioFormat::Float);
    format.setChannelConfig(QAudioFormat::ChannelConfigStereo);
    // An output that cannot take float stereo at the core's rate counts as no output; play() then
    // emits unavailable.
    if (!output.isFormatSupported(format))
        return false;
    sink_ = new QAudioSink(output, format, this);
    connect(sink_, &QAudioSink::stateChanged, this, &PlotSound::stateChanged);
    return true;
}

void PlotSound::play(std::vector<float> samples) {
    // Cleared first, so state changes caused by stopping the old sound are ignored in
    // stateChanged.
    playing_ = false;
    // A sound that ended by itself leaves the sink idle, not stopped.
    if (sink_ && sink_->state() != QAudio::StoppedState)
        sink_->stop();
    if (!prepare()) {
        emit unavailable();
        return;
    }
    samples_->reset(std::move(samples));
    playing_ = true;
    sink_->start(samples_);
    // An error right after start is reported at once through fail(), not left for a state change.
    if (sink_->error() != QAudio::NoError)
        fail();
}

void PlotSound::stop() {
    // A stop when nothing plays leaves the sink alone, so no state change is caused.
    if (!playing_)
        return;
    playing_ = false;
    if (sink_)
        sink_->stop();
}

void PlotSound::stateChanged() {
    if (!playing_)
        return;
    const QAudio::Error error = sink_->error();
    // Only these errors end the sound; any other error, an underrun for one, leaves it playing.
    if (error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError) {
        fail();
    } else if (sink_->state() == QAudio::IdleState && samples_->atEnd()) {
        playing_ = false;
        emit finished();
    }
}

// A sink that failed is made again for the next sound: the output may have come back.
void PlotSound::fail() {
    playing_ = false;
    // Disconnected before stopping, so the stop does not re-enter stateChanged; deleteLater
    // because this can run inside the sink's own signal.
    sink_->disconnect(this);
    sink_->stop();
    sink_->deleteLater();
    sink_ = nullptr;
    emit unavailable();
}
