#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

// A 16-bit mono PCM WAV file being written: its header is brought up to date on Close (and on
// destruction), so a file cut short by a crash still holds everything up to its last update.
class WavFile {
public:
    WavFile() = default;
    ~WavFile();
    WavFile(const WavFile&) = delete;
    WavFile& operator=(const WavFile&) = delete;

    // False with the reason in `error` when the file cannot be created.
    bool Open(const std::string& path, int sampleRate, std::string& error);
    void Write(const int16_t* samples, size_t count);
    void Close();
    bool isOpen() const { return file_ != nullptr; }
    uint64_t samplesWritten() const { return samples_; }
    const std::string& path() const { return path_; }

private:
    void WriteHeader();

    std::FILE* file_ = nullptr;
    std::string path_;
    int sampleRate_ = 0;
    uint64_t samples_ = 0;
};

}  // namespace engine
