// The catalogue's own input vocabulary. Each platform (the desktop window, the web page) turns
// its events into these few values and hands them to the catalogue session; nothing above the
// platform's own file knows how a toolkit or a browser names keys and buttons.
#pragma once

// The keys the catalogue gives a meaning to; every other key is Other, and a typed character
// (the space bar too) is Character with its byte.
enum class CatalogueKey {
    Left,
    Right,
    Up,
    Down,
    PageUp,
    PageDown,
    Home,
    End,
    Tab,
    Enter,
    Escape,
    F1,
    F2,
    F3,
    Character,
    Other
};

struct KeyPress {
    CatalogueKey key = CatalogueKey::Other;
    unsigned char character = 0; // for Character: the byte typed (Ctrl+Q arrives as 17)
    bool ctrl = false;
    bool alt = false;
    bool shift = false; // Shift+Tab walks the controls backwards
};

// A wheel tick arrives as a press and release of Wheel, which does nothing but show that
// somebody is there.
enum class PointerButton { Primary, Middle, Secondary, Wheel };

// Where the platform reports a pointer: window pixels, origin at the top left, y downward.
struct PointerPlace {
    int x = 0;
    int y = 0;
};

enum class TouchPhase { Start, Move, End };
