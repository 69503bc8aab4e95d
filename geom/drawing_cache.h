// Replaying a drawing that holds still from a display list instead of sending it every frame.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cstddef>
#include <initializer_list>

// A drawing is described each frame by its key: every value that what it sends depends on.
// While the key changes from one frame to the next (a control being dragged, an animation),
// the drawing is sent as it is. Once the same key comes twice in a row, the drawing is
// compiled into a display list and replayed from it for as long as the key stays. The driver
// then keeps the vertices where the list put them, instead of filling, and every few frames
// reallocating, its buffers for vertices sent one by one: the heap stays as it is however
// long an exhibit is left alone.
// What the drawing sends must not read GL state back, nor compile display lists of its own.
class DrawingCache {
public:
    // The most values a key holds.
    static constexpr std::size_t keyCapacity = 24;

    // What the last call to draw did.
    enum class Step { Sent, Compiled, Replayed };

    DrawingCache() = default;
    // A copy starts with nothing cached: two caches compiling into one list would each
    // replay what the other put there.
    DrawingCache(const DrawingCache&) {}
    DrawingCache& operator=(const DrawingCache&) {
        forget();
        return *this;
    }

    // Draws what `send` sends, for `key`; `send` is called at most once.
    template <class Send> void draw(std::initializer_list<double> key, Send&& send) {
        step_ = nextStep(key);
        if (step_ == Step::Replayed) {
            glCallList(list_);
        } else if (step_ == Step::Compiled && list() != 0) {
            glNewList(list_, GL_COMPILE);
            send();
            glEndList();
            glCallList(list_);
        } else {
            // No list to be had (glGenLists gave none): sent as it is, and never replayed.
            if (step_ == Step::Compiled)
                forget();
            step_ = Step::Sent;
            send();
        }
    }

    // The list is not replayed again: the next frames send afresh, as after a change of key.
    void forget();
    Step lastStep() const { return step_; }

private:
    struct Key {
        std::size_t size = 0;
        std::array<double, keyCapacity> values{};
        bool operator==(const Key& other) const;
    };

    Key previous_;     // the key of the last frame
    Key compiled_;     // the key the list holds the drawing of
    bool listValid_ = false;
    bool previousValid_ = false;
    GLuint list_ = 0;  // from glGenLists at the first compile; it dies with the GL context
    Step step_ = Step::Sent;

    Step nextStep(std::initializer_list<double> key);
    GLuint list();
};
