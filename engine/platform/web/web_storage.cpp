#include "engine/platform/web/web_storage.h"

#include <emscripten.h>
#include <sys/stat.h>

#include "engine/scene/log.h"

namespace engine {
namespace {

struct State {
    WebStorage::Ready ready = nullptr;
    void* user = nullptr;
    std::string watched;
    bool seen = false;
    struct stat last {};
    std::uint64_t writes = 0;
    std::uint64_t failures = 0;
};

State& S() {
    static State s;
    return s;
}

// clang-format off
EM_JS(void, LinkrunMountStorage, (const char* dir), {
    var path = UTF8ToString(dir);
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.warn('saved progress: cannot mount ' + path + ': ' + e);
        _engine_web_storage_loaded(0);
        return;
    }
    Module.linkrunStorage = { busy: false, again: false };
    FS.syncfs(true, function(err) {
        if (err) console.warn('saved progress: cannot read the browser storage (' + err + '); starting fresh');
        _engine_web_storage_loaded(err ? 0 : 1);
    });
});

EM_JS(void, LinkrunSyncStorage, (), {
    var s = Module.linkrunStorage;
    if (!s) return;
    if (s.busy) { s.again = true; return; }
    s.busy = true;
    FS.syncfs(false, function done(err) {
        _engine_web_storage_written(err ? 0 : 1);
        if (s.again) {
            s.again = false;
            FS.syncfs(false, done);
        } else {
            s.busy = false;
        }
    });
});
// clang-format on

bool SameStat(const struct stat& a, const struct stat& b) {
    return a.st_size == b.st_size && a.st_ino == b.st_ino && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

}  // namespace

void WebStorage::Mount(const std::string& dir, Ready ready, void* user) {
    S().ready = ready;
    S().user = user;
    LinkrunMountStorage(dir.c_str());
}

void WebStorage::Watch(const std::string& file) {
    State& s = S();
    s.watched = file;
    s.seen = !file.empty() && ::stat(file.c_str(), &s.last) == 0;
}

void WebStorage::Poll() {
    State& s = S();
    if (s.watched.empty()) return;
    struct stat now {};
    const bool exists = ::stat(s.watched.c_str(), &now) == 0;
    if (exists == s.seen && (!exists || SameStat(now, s.last))) return;
    s.seen = exists;
    s.last = now;
    Flush();
}

void WebStorage::Flush() {
    LinkrunSyncStorage();
}

std::uint64_t WebStorage::Writes() {
    return S().writes;
}
std::uint64_t WebStorage::Failures() {
    return S().failures;
}

}  // namespace engine

extern "C" {

EMSCRIPTEN_KEEPALIVE void engine_web_storage_loaded(int ok) {
    engine::State& s = engine::S();
    if (!s.ready) return;
    const engine::WebStorage::Ready ready = s.ready;
    s.ready = nullptr;
    ready(ok != 0, s.user);
}

EMSCRIPTEN_KEEPALIVE void engine_web_storage_written(int ok) {
    engine::State& s = engine::S();
    if (ok) {
        ++s.writes;
    } else {
        if (s.failures++ == 0)
            engine::Log::Error("saved progress: the browser refused to store the game's files");
    }
}

}  // extern "C"
