#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace game {

class LevelFields;

// Builds one placed object of a level file under the level's root.
using CourseObjectBuilder = void (*)(const LevelFields& fields, engine::GameObject& levelRoot);

struct CourseObjectType {
    CourseObjectBuilder build = nullptr;
};

// Null `build` for a type the level format does not know.
CourseObjectType FindCourseObjectType(const std::string& type);

}  // namespace game
