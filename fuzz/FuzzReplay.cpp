// Runs a fuzz target over saved inputs, for builds without libFuzzer, so every build checks the corpus.
//   fuzz_replay_TARGET [--awaiting LIST] PATH...
// Every file under each PATH must go through the target. LIST names inputs ("folder/file", one a line,
// '#' comments) that still fail until their fix lands: each runs in a child process and is expected to
// fail there; once one passes, its line must go, so the input guards the fix from then on.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::set<std::string> ReadAwaiting(const char* path) {
    std::set<std::string> names;
    std::ifstream in(path);
    if (!in) std::fprintf(stderr, "fuzz replay: cannot read %s\n", path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') names.insert(line);
    return names;
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void RunOne(const std::string& bytes) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// True when the input still makes the target fail (crash, abort or sanitizer report) in a child process.
bool StillFails(const std::string& bytes) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        std::freopen("/dev/null", "w", stderr);
        RunOne(bytes);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace

int main(int argc, char** argv) {
    std::set<std::string> awaiting;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--awaiting") == 0 && i + 1 < argc) {
            awaiting = ReadAwaiting(argv[++i]);
            continue;
        }
        std::error_code error;
        if (std::filesystem::is_regular_file(argv[i], error)) files.emplace_back(argv[i]);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i], error))
            if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "fuzz replay: no inputs given\n");
        return 1;
    }
    int passed = 0, stillFailing = 0, fixed = 0;
    for (const auto& file : files) {
        const std::string name = file.parent_path().filename().string() + "/" + file.filename().string();
        const std::string bytes = Read(file);
        if (!awaiting.contains(name)) {
            RunOne(bytes);  // a failure ends the process with the sanitizer's or the target's report
            ++passed;
        } else if (StillFails(bytes)) {
            std::printf("fuzz replay: %s still fails, as expected until its fix lands\n", name.c_str());
            ++stillFailing;
        } else {
            std::printf("fuzz replay: %s passes now: remove its line from the awaiting list\n", name.c_str());
            ++fixed;
        }
    }
    std::printf("fuzz replay: %d inputs passed, %d awaiting a fix\n", passed, stillFailing);
    return fixed == 0 ? 0 : 1;
}
