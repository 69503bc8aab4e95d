// The exhibit families the build names (scenes/families.cmake), each with the exhibits it
// builds. The roster's one source that knows them by name is generated from that list.
#pragma once

#include <string>
#include <vector>

class Scene;

struct FamilyExhibits {
    std::string family;           // its folder under scenes/
    std::vector<Scene*> exhibits; // in the order the family builds them
};

// Builds every family's exhibits, family after family in the list's order, and gives them in
// that order. Called once, by the roster, before main.
std::vector<FamilyExhibits> buildFamilies();
