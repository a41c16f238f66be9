/*
 * Converts an InputRecording to and from JSON. Save builds an ordered tree with Write and dumps
 * it. Load parses the text without exceptions, then Read checks each field through small helpers
 * that throw Malformed with the place of the fault, and Load turns that into an error naming the
 * file. A recording is returned only when the whole file passes, so callers never get a partly
 * filled one.
 */
#include "engine/input/InputRecording.h"

#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

// The file, one readable object:
//   {"version": 1, "seed": 7, "screen": {"width": 540, "height": 960},
//    "window": {"width": 540, "height": 960}, "frameSeconds": 0.016666668, "frameCount": 600,
//    "frames": [{"frame": 31, "events": [{"kind": "KeyDown", "id": 78}]},
//               {"frame": 95, "events": [{"kind": "ButtonDown", "x": 270, "y": 480, "id": 0}]}]}
// "window" is left out for a session without one. Positions ("x", "y") are screen pixels, bottom-left
// origin, written only for the kinds that carry one; "id" is the button, finger or key code.

namespace engine {
namespace {

using Kind = InputQueue::Kind;
using nlohmann::json;

// Indexed by the numeric value of Kind, so the order must match the enum: Write looks a name up by
// kind, and ReadEvent turns the matching index back into a kind.
constexpr std::array<std::string_view, 9> kKindNames = {"PointerMove", "ButtonDown", "ButtonUp",
                                                        "TouchDown",   "TouchMove",  "TouchUp",
                                                        "TouchCancel", "KeyDown",    "KeyUp"};

// Write and ReadEvent both ask this, which keeps the saved and the expected fields in step.
bool HasPosition(Kind kind) {
    return kind != Kind::TouchCancel && kind != Kind::KeyDown && kind != Kind::KeyUp;
}

// Malformed content: the reason, turned into a message naming the file by Load.
struct Malformed {
    std::string reason;
};

// The result refers into the given object, so it's valid only while the parsed tree lives. The
// text in where, such as frames[2].events[0], starts the error message.
const json& Field(const json& object, const char* name, const std::string& where) {
    if (!object.is_object()) throw Malformed{where + " is not an object"};
    const auto it = object.find(name);
    if (it == object.end()) throw Malformed{where + " lacks \"" + name + "\""};
    return *it;
}

// Accepts whole numbers from low up to the largest Integer, checking the range before the
// conversion so that nothing wraps. For an int, 3000000000 is above 2147483647 and is refused. The
// parser keeps non-negative numbers as unsigned and negative ones as signed, hence the two
// branches.
template <class Integer>
Integer WholeNumber(const json& object, const char* name, const std::string& where, Integer low) {
    const json& value = Field(object, name, where);
    if (!value.is_number_integer()) throw Malformed{where + " \"" + name + "\" is not a whole number"};
    constexpr auto high = static_cast<uint64_t>(std::numeric_limits<Integer>::max());
    bool inRange;
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        // A negative low cast to unsigned would become huge and refuse every number, so the cast
        // is reached only for a positive low.
        inRange = number <= high && (low <= 0 || number >= static_cast<uint64_t>(low));
    } else {
        const auto number = value.get<int64_t>();
        // The sign is tested before the cast to unsigned, because -1 would turn into the largest
        // uint64_t and fail the upper bound.
        inRange =
            number >= static_cast<int64_t>(low) && (number < 0 || static_cast<uint64_t>(number) <= high);
    }
    if (!inRange) throw Malformed{where + " \"" + name + "\" is out of range"};
    return value.get<Integer>();
}

// Whole numbers pass too, so 270 reads as 270.0. A null is refused, and that is what the JSON
// library writes for a NaN or infinite value.
float Number(const json& object, const char* name, const std::string& where) {
    const json& value = Field(object, name, where);
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        throw Malformed{where + " \"" + name + "\" is not a number"};
    return value.get<float>();
}

void ReadSize(const json& root, const char* name, int& width, int& height) {
    const json& size = Field(root, name, "the recording");
    width = WholeNumber<int>(size, "width", std::string("\"") + name + "\"", 1);
    height = WholeNumber<int>(size, "height", std::string("\"") + name + "\"", 1);
}

InputQueue::Event ReadEvent(const json& object, const std::string& where) {
    const json& kindName = Field(object, "kind", where);
    // A kind that isn't a string gets a name that matches no entry, so it ends in the same error
    // as an unknown kind.
    const auto name = kindName.is_string() ? kindName.get<std::string>() : std::string();
    size_t kind = 0;
    while (kind < kKindNames.size() && kKindNames[kind] != name) ++kind;
    if (kind == kKindNames.size()) throw Malformed{where + " has an unknown \"kind\""};
    InputQueue::Event event{static_cast<Kind>(kind)};
    // Any int passes. A button outside 0 to 2 is accepted here and ignored later by
    // InputSystem::Apply.
    event.id = WholeNumber<int>(object, "id", where, std::numeric_limits<int>::min());
    if (HasPosition(event.kind)) event.position = {Number(object, "x", where), Number(object, "y", where)};
    return event;
}

InputRecording Read(const json& root) {
    InputRecording recording;
    // Checked before the other fields, so a file of another version is reported as such and not as
    // lacking some field. Any int is let through to reach that message.
    const int version = WholeNumber<int>(root, "version", "the recording", std::numeric_limits<int>::min());
    if (version != InputRecording::kFormatVersion)
        throw Malformed{"version " + std::to_string(version) + " is not the supported version " +
                        std::to_string(InputRecording::kFormatVersion)};
    recording.seed = WholeNumber<uint64_t>(root, "seed", "the recording", 0);
    ReadSize(root, "screen", recording.screenWidth, recording.screenHeight);
    // Without this entry both window sizes keep their default of 0, which marks a session without
    // a window.
    if (root.contains("window")) ReadSize(root, "window", recording.windowWidth, recording.windowHeight);
    recording.frameSeconds = Number(root, "frameSeconds", "the recording");
    // Tests the value after narrowing to float, so a tiny number that rounds to 0 is refused as
    // well.
    if (!(recording.frameSeconds > 0 && recording.frameSeconds <= 1))
        throw Malformed{"\"frameSeconds\" must be more than 0 and at most 1"};
    recording.frameCount = WholeNumber<int64_t>(root, "frameCount", "the recording", 0);
    const json& frames = Field(root, "frames", "the recording");
    if (!frames.is_array()) throw Malformed{"\"frames\" is not a list"};
    for (size_t i = 0; i < frames.size(); ++i) {
        const std::string where = "frames[" + std::to_string(i) + "]";
        InputRecording::Frame frame;
        frame.frame = WholeNumber<int64_t>(frames[i], "frame", where, 1);
        // Frames must strictly increase because InputPlayer walks them once, forwards. With two
        // entries for frame 31 it would feed the first and skip the second on the next frame.
        if (!recording.frames.empty() && frame.frame <= recording.frames.back().frame)
            throw Malformed{where + " does not come after the frame before it"};
        const json& events = Field(frames[i], "events", where);
        if (!events.is_array()) throw Malformed{where + " \"events\" is not a list"};
        for (size_t e = 0; e < events.size(); ++e)
            frame.events.push_back(ReadEvent(events[e], where + ".events[" + std::to_string(e) + "]"));
        recording.frames.push_back(std::move(frame));
    }
    return recording;
}

// Written in the order a reader wants them: what the file is first, the frames last.
nlohmann::ordered_json Write(const InputRecording& recording) {
    using json = nlohmann::ordered_json;
    // The list is built first but attached to the root last, since ordered_json keeps keys in the
    // order they are inserted.
    json frames = json::array();
    for (const InputRecording::Frame& frame : recording.frames) {
        json events = json::array();
        for (const InputQueue::Event& event : frame.events) {
            // The inner pair starts with a string, so the library reads the braces as an object
            // with one key and not as a nested array.
            json item = {{"kind", kKindNames[static_cast<size_t>(event.kind)]}};
            if (HasPosition(event.kind)) {
                item["x"] = event.position.x;
                item["y"] = event.position.y;
            }
            item["id"] = event.id;
            events.push_back(std::move(item));
        }
        frames.push_back({{"frame", frame.frame}, {"events", std::move(events)}});
    }
    json root = {{"version", InputRecording::kFormatVersion},
                 {"seed", recording.seed},
                 {"screen", {{"width", recording.screenWidth}, {"height", recording.screenHeight}}}};
    // Width alone decides whether the entry is written, and Read takes its absence as no window.
    if (recording.windowWidth > 0)
        root["window"] = {{"width", recording.windowWidth}, {"height", recording.windowHeight}};
    root["frameSeconds"] = recording.frameSeconds;
    root["frameCount"] = recording.frameCount;
    root["frames"] = std::move(frames);
    return root;
}

}  // namespace

bool InputRecording::Save(const std::filesystem::path& path, std::string& error) const {
    // An existing file at this path is emptied on opening.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << Write(*this).dump(1) << '\n';
    // Closing flushes the buffer, so a late write error, such as a full disk, shows in the stream
    // state tested next. A failed open ends in the same test.
    out.close();
    if (!out) {
        error = "Cannot write the recording " + path.string();
        return false;
    }
    return true;
}

std::optional<InputRecording> InputRecording::Load(const std::filesystem::path& path, std::string& error) {
    // Passing an error code keeps the filesystem calls from throwing, and a failed query just
    // counts as false.
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) {
        error = "The recording " + path.string() + " does not exist";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // Some platforms let a directory be opened as a stream, hence the extra test. An empty file
    // gets past this point, because the failed copy marks text and not in, and is then reported as
    // not JSON.
    if (!in || in.bad() || std::filesystem::is_directory(path, ignored)) {
        error = "Cannot read the recording " + path.string();
        return std::nullopt;
    }
    // The last argument turns parse exceptions off, so bad text gives a discarded value instead.
    const json root = json::parse(text.str(), nullptr, false);
    if (root.is_discarded()) {
        error = "The recording " + path.string() + " is not JSON";
        return std::nullopt;
    }
    try {
        return Read(root);
    } catch (const Malformed& malformed) {
        error = "The recording " + path.string() + " is not usable: " + malformed.reason;
    } catch (const json::exception& fault) {
        error = "The recording " + path.string() + " is not usable: " + fault.what();
    }
    return std::nullopt;
}

}  // namespace engine
