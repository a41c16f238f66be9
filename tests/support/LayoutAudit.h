#pragma once
#include <string>
#include <vector>

namespace engine {
class Font;
}

// What a player would see wrong in the UI as the window would draw it now, measured with the fonts the window
// draws with (the layout, not pixels). Widgets drawn before the last cover of the whole screen (a dimmer, a
// backdrop) are the scene behind it and are not looked at. Faults, one line each:
// - a text whose ink leaves its own rectangle, or the screen;
// - two texts whose ink overlaps;
// - a text partly on the image right below it (running into it), or under an opaque image drawn over it;
// - two buttons whose rectangles overlap (a tap could reach either), or a button or image partly off screen;
// - a part of a button cut by the edge of the scroll list it is wholly shown in.
struct LayoutAudit {
    std::vector<std::string> faults;
    std::vector<std::string> inPlay;  // names of the widgets looked at, in draw order
    bool Shows(const std::string& name) const;
};
LayoutAudit AuditLayout(const engine::Font& font);
