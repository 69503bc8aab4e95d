// Every exhibit's description, for a student who cannot see the picture: two to four whole
// sentences that name what each of the exhibit's own controls does, in letters the description
// box can draw.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "roster/roster.h"
#include "stage/scene.h"
#include "widgets/adjustable.h"
#include "widgets/control_panel.h"
#include "widgets/stroke_text.h"

namespace {

// What a description calls each kind of control.
const char* kindWord(Adjustable::Kind kind) {
    switch (kind) {
    case Adjustable::SliderKind:
        return "cursore";
    case Adjustable::DialKind:
        return "manopola";
    case Adjustable::RowKind:
        return "fila";
    case Adjustable::ButtonKind:
        return "pulsant";
    }
    return "?";
}

// For each control's name, a word of what it does that its exhibit's description must hold.
// A control named here for the first time needs its word, and a description that says what
// it does.
const std::map<std::string, std::string> effectWords = {
    {"bend", "curva"},
    {"twist", "torsione"},
    {"cut", "allontana"},
    {"add-wheel", "aggiungono"},
    {"remove-wheel", "più vecchia"},
    {"clear-wheels", "tutte"},
    {"style", "figure"},
    {"slide", "scorrimento"},
    {"middle-band", "pezzo centrale"},
    {"band-cut", "accorcia il nastro"},
    {"rim-cut", "tubo del bordo"},
    {"turn", "ruotare"},
    {"blend", "cappuccio incrociato"},
    {"surface", "superficie"},
    {"edge", "bordo"},
    {"section", "sezione"},
    {"sweep", "avanzare"},
    {"roll", "arrotola"},
    {"label", "etichetta"},
    {"morph", "trasforma"},
    {"thickness", "spessore"},
};

// Sentences end with a full stop followed by a space or the end of the text.
int sentenceCount(const std::string& text) {
    int count = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '.' && (i + 1 == text.size() || text[i + 1] == ' '))
            ++count;
    return count;
}

bool startsWithCapital(const std::string& sentence) {
    if (sentence.empty())
        return false;
    const unsigned char first = static_cast<unsigned char>(sentence[0]);
    // È and the other accented capitals are 0xC3 0x80 to 0xC3 0x9E in UTF-8.
    if (first == 0xC3 && sentence.size() > 1)
        return static_cast<unsigned char>(sentence[1]) < 0xA0;
    return first >= 'A' && first <= 'Z';
}

TEST(Descriptions, EveryExhibitSaysInTwoToFourSentencesWhatItShowsAndWhatItsControlsDo) {
    const size_t longest = 600; // bytes: a screen reader's minute, the box a third of a window
    for (Scene* scene : teachingOrder()) {
        const std::string text = scene->description();
        SCOPED_TRACE(scene->key() + ": \"" + text + "\"");
        ASSERT_FALSE(text.empty());
        EXPECT_LE(text.size(), longest);
        EXPECT_EQ(text.back(), '.');
        const int sentences = sentenceCount(text);
        EXPECT_GE(sentences, 2);
        EXPECT_LE(sentences, 4);
        for (size_t at = 0; at != std::string::npos;) {
            EXPECT_TRUE(startsWithCapital(text.substr(at))) << "a sentence at " << at;
            at = text.find(". ", at);
            if (at != std::string::npos)
                at += 2;
        }
        EXPECT_EQ(text.find("  "), std::string::npos) << "a double space";
        EXPECT_TRUE(romanTextDrawable(text)) << "a character the description box cannot draw";
        EXPECT_NE(text, scene->title());

        for (Adjustable* control : scene->panel()->ownControls()) {
            ASSERT_NE(control, nullptr);
            EXPECT_NE(text.find(kindWord(control->kind())), std::string::npos)
                << "the " << kindName(control->kind()) << " \"" << control->name
                << "\" is not named";
            const auto word = effectWords.find(control->name);
            if (word == effectWords.end()) {
                ADD_FAILURE() << "no word in the test for what \"" << control->name << "\" does";
                continue;
            }
            EXPECT_NE(text.find(word->second), std::string::npos)
                << "what \"" << control->name << "\" does (\"" << word->second << "\") is not said";
        }
    }
}

TEST(Descriptions, NoTwoExhibitsShareADescription) {
    std::map<std::string, std::string> seen;
    for (Scene* scene : teachingOrder()) {
        const auto placed = seen.emplace(scene->description(), scene->key());
        EXPECT_TRUE(placed.second) << scene->key() << " repeats " << placed.first->second;
    }
}

// The checks themselves, on texts known to pass and to fail.
TEST(Descriptions, SentencesAreCountedAtFullStopsAndStartWithCapitals) {
    struct Case {
        const char* text;
        int sentences;
    } cases[] = {
        {"Uno. Due.", 2},
        {"Uno, due: tre; quattro.", 1},
        {"Uno. Due. Tre. Quattro. Cinque.", 5},
        {"Senza punto", 0},
        {"La 3.5 non conta. Questa sì.", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sentenceCount(c.text), c.sentences) << c.text;
    EXPECT_TRUE(startsWithCapital("È così."));
    EXPECT_TRUE(startsWithCapital("Una."));
    EXPECT_FALSE(startsWithCapital("è così."));
    EXPECT_FALSE(startsWithCapital("una."));
    EXPECT_FALSE(startsWithCapital(""));
}

} // namespace
