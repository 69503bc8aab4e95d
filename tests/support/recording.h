// Test doubles that record what the shell calls on them, in order.
#pragma once

#include <string>
#include <vector>

#include "stage/scene.h"

struct CallLog {
    std::vector<std::string> calls;
    void add(const std::string& call) { calls.push_back(call); }
};

// An Interactor that writes each call it receives, with its arguments, to a log.
class RecordingInteractor : public Interactor {
public:
    RecordingInteractor(std::string name, CallLog& log) : name(std::move(name)), log(log) {}
    void enter() override { log.add(name + ".enter"); }
    void leave() override { log.add(name + ".leave"); }
    void press(const Vec2& p) override { log.add(name + ".press" + at(p)); }
    void drag(const Vec2& p) override { log.add(name + ".drag" + at(p)); }
    void release(const Vec2& p) override { log.add(name + ".release" + at(p)); }
    void hover(const Vec2& p) override { log.add(name + ".hover" + at(p)); }
    void fling(const Vec2& p, const Vec2& v) override {
        log.add(name + ".fling" + at(p));
        lastVelocity = v;
        ++flings;
    }

    std::string name;
    CallLog& log;
    Vec2 lastVelocity{-1, -1};
    int flings = 0;

private:
    static std::string at(const Vec2& p) {
        return "(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")";
    }
};

// A scene that records the virtual calls the registry and the handlers make on it.
class RecordingScene : public Scene {
public:
    RecordingScene(const std::string& key, CallLog& log)
        : Scene(key), log(log), interactor(key + ".default", log) {}
    void onSwitch() override { log.add(key() + ".onSwitch"); }
    void reshape(int width, int height) override {
        log.add(key() + ".reshape(" + std::to_string(width) + "," + std::to_string(height) + ")");
    }
    void setupGL() override { log.add(key() + ".setupGL"); }
    Interactor* defaultInteractor() override { return &interactor; }

    CallLog& log;
    RecordingInteractor interactor;
};
