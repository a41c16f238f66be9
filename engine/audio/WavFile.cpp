/*
 * Streams samples to disk behind a 44-byte header that is written twice. Open writes it with a
 * zero count to reserve its place, Write appends and counts samples, and Close rewrites it with
 * the final sizes.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Lowest byte first: 44100 in four bytes is 44 AC 00 00 in hex. `bytes` is at most 4.
void PutLittleEndian(unsigned char* at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

WavFile::~WavFile() { Close(); }

bool WavFile::Open(const std::string& path, int sampleRate, std::string& error) {
    // Finishes a file still open, header included, before its handle is replaced.
    Close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = std::strerror(errno);
        return false;
    }
    path_ = path;
    sampleRate_ = sampleRate;
    samples_ = 0;
    WriteHeader();
    return true;
}

void WavFile::Write(const int16_t* samples, size_t count) {
    if (!file_ || count == 0) return;
    // Little-endian on disk, whatever the machine.
    unsigned char bytes[2048];
    for (size_t done = 0; done < count;) {
        // At most 1024 samples are converted per round, so no allocation is needed.
        const size_t n = std::min(count - done, sizeof bytes / 2);
        for (size_t i = 0; i < n; ++i) PutLittleEndian(bytes + 2 * i, static_cast<uint16_t>(samples[done + i]), 2);
        std::fwrite(bytes, 2, n, file_);
        done += n;
    }
    samples_ += count;
}

void WavFile::Close() {
    // Makes a second Close harmless, such as the destructor's after an explicit one.
    if (!file_) return;
    WriteHeader();
    std::fclose(file_);
    file_ = nullptr;
}

void WavFile::WriteHeader() {
    // Capped so that adding 36, the header bytes after the RIFF size field, still fits 32 bits.
    // 100 samples give 200 here and 236 there.
    const uint32_t dataBytes = static_cast<uint32_t>(std::min<uint64_t>(samples_ * 2, UINT32_MAX - 36));
    unsigned char header[44];
    std::memcpy(header, "RIFF", 4);
    PutLittleEndian(header + 4, 36 + dataBytes, 4);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    PutLittleEndian(header + 16, 16, 4);  // format chunk size
    PutLittleEndian(header + 20, 1, 2);   // PCM
    PutLittleEndian(header + 22, 1, 2);   // mono
    PutLittleEndian(header + 24, static_cast<uint32_t>(sampleRate_), 4);
    PutLittleEndian(header + 28, static_cast<uint32_t>(sampleRate_) * 2, 4);  // bytes per second
    PutLittleEndian(header + 32, 2, 2);                                        // bytes per sample
    PutLittleEndian(header + 34, 16, 2);                                       // bits per sample
    std::memcpy(header + 36, "data", 4);
    PutLittleEndian(header + 40, dataBytes, 4);
    const long end = std::ftell(file_);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(header, 1, sizeof header, file_);
    // Returns to the end so later samples append. In a new file `end` is 0 and the position stays
    // just after the header.
    if (end > 0) std::fseek(file_, end, SEEK_SET);
    std::fflush(file_);
}

}  // namespace engine
