// Checks of web/compat against what the standard library does on the desktop: built by the web
// build only and run under node (scripts/web.sh --test). Prints one line a check and a closing
// "compat: N passed, N failed" line; exits 1 on any failure.
#include <charconv>
#include <cmath>
#include <coroutine>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory_resource>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Exercises polymorphic memory resources, a pooled map, number parsing and coroutines, and reports
// through the exit code. Each group hands its expectations to Check, which adds to the two
// counters here and prints a line only for a failure. A failed check does not stop the run, so the
// later groups still report. The memory groups place a counting resource upstream of the one under
// test and judge it by how many calls get through.
int gPassed = 0;
int gFailed = 0;

void Check(bool ok, const char* what) {
    if (ok) {
        ++gPassed;
    } else {
        ++gFailed;
        std::printf("not ok - %s\n", what);
    }
}

// Counts what reaches it, so a test can tell which resource served an allocation.
class CountingResource : public std::pmr::memory_resource {
  public:
    // Calls are counted, not bytes. Equal totals once a resource is gone mean that each block it
    // took was returned.
    int allocations = 0;
    int deallocations = 0;

  private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        ++allocations;
        // Memory from the aligned form of new must be released by the delete that takes the same
        // alignment, as do_deallocate does.
        return ::operator new(bytes, std::align_val_t(alignment));
    }
    void do_deallocate(void* p, std::size_t, std::size_t alignment) override {
        ++deallocations;
        ::operator delete(p, std::align_val_t(alignment));
    }
    // Equality means that one resource may free the other's blocks. Comparing identity keeps two
    // counters from being treated as interchangeable.
    bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
};

void MonotonicBuffer() {
    alignas(16) std::byte buffer[256];
    CountingResource upstream;
    {
        // The arena lives in an inner scope so that its destructor has run before the totals are
        // compared at the end.
        std::pmr::monotonic_buffer_resource arena(buffer, sizeof buffer, &upstream);
        // The sizes are chosen to use up the 256 bytes: the first request takes offsets 0 to 99,
        // the second is rounded up to offset 112 for its alignment and ends at 212. That leaves 44
        // bytes, so the later request for 200 has to go upstream.
        void* a = arena.allocate(100, 8);
        void* b = arena.allocate(100, 16);
        Check(a >= buffer && a < buffer + sizeof buffer && b >= buffer && b < buffer + sizeof buffer,
              "monotonic: the first requests come from the buffer");
        Check(reinterpret_cast<std::uintptr_t>(b) % 16 == 0, "monotonic: the alignment asked for is kept");
        Check(upstream.allocations == 0, "monotonic: no upstream call while the buffer lasts");
        void* c = arena.allocate(200, 8);
        Check(upstream.allocations == 1 && (c < buffer || c >= buffer + sizeof buffer),
              "monotonic: a request past the buffer takes a block from upstream");
        // Writing the whole block shows that it is usable memory, not merely an address outside
        // the buffer.
        std::memset(c, 0xAB, 200);
        arena.deallocate(c, 200, 8);
        Check(upstream.deallocations == 0, "monotonic: deallocate frees nothing");
    }
    Check(upstream.deallocations == upstream.allocations,
          "monotonic: its blocks go back upstream when it goes");
}

void Pool() {
    CountingResource upstream;
    {
        std::pmr::unsynchronized_pool_resource pool(&upstream);
        std::vector<void*> blocks;
        for (int i = 0; i < 40; ++i) blocks.push_back(pool.allocate(24, 8));
        // The upstream calls made so far are the baseline for the reuse and large-request checks
        // below.
        const int fed = upstream.allocations;
        bool distinct = true;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            // Each block is filled with its own index, and the last byte is read back only after
            // all are written. An overlap that let a later fill reach that byte would show, even
            // where the start addresses differ.
            std::memset(blocks[i], static_cast<int>(i), 24);
            for (std::size_t j = 0; j < i; ++j) distinct = distinct && blocks[i] != blocks[j];
        }
        bool intact = true;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            intact = intact && static_cast<unsigned char*>(blocks[i])[23] == static_cast<unsigned char>(i);
        }
        Check(distinct && intact, "pool: live blocks never overlap");
        Check(fed < 40, "pool: blocks come in chunks, not one upstream call each");
        for (void* b : blocks) pool.deallocate(b, 24, 8);
        // The same number and size as were just freed, so the pool can serve them all from blocks
        // it already holds.
        for (int i = 0; i < 40; ++i) blocks[static_cast<std::size_t>(i)] = pool.allocate(24, 8);
        Check(upstream.allocations == fed, "pool: freed blocks are used again without upstream calls");
        void* big = pool.allocate(100000, 8);
        Check(upstream.allocations == fed + 1, "pool: a large request goes upstream");
        // The check after this expects exactly one deallocation, which also shows that freeing the
        // 40 small blocks sent nothing upstream.
        pool.deallocate(big, 100000, 8);
        Check(upstream.deallocations == 1, "pool: and goes back upstream when freed");
        void* aligned = pool.allocate(64, 64);
        Check(reinterpret_cast<std::uintptr_t>(aligned) % 64 == 0,
              "pool: an over-aligned request keeps its alignment");
        pool.deallocate(aligned, 64, 64);
    }
    Check(upstream.deallocations == upstream.allocations, "pool: everything goes back upstream when it goes");
}

void MapWithPooledKeys() {
    CountingResource upstream;
    std::pmr::unsynchronized_pool_resource pool(&upstream);
    // Installed as the default resource so that an allocation which misses the pool is counted
    // instead of passing unnoticed.
    CountingResource* defaults = new CountingResource;
    std::pmr::memory_resource* old = std::pmr::set_default_resource(defaults);
    {
        std::pmr::map<std::pmr::string, int, std::less<>> m(&pool);
        const std::string_view longKey = "a key far too long for the short-string buffer";
        // The key is built in place from a pointer and a length, and the map's allocator adds the
        // pool to those arguments.
        m.emplace(std::piecewise_construct, std::forward_as_tuple(longKey.data(), longKey.size()),
                  std::forward_as_tuple(1));
        m.emplace(std::pmr::string("another key that is long enough to need the heap", &pool), 2);
        m[std::pmr::string("third key, also longer than the short-string buffer holds", &pool)] = 3;
        // std::less<> lets find compare a string_view directly. Without it a temporary pmr::string
        // would be needed, and its text would come from the default resource.
        Check(m.size() == 3 && m.find(longKey) != m.end() && m.find(longKey)->second == 1,
              "map: keys are found by view");
        bool keysPooled = true;
        for (const auto& [k, v] : m) keysPooled = keysPooled && k.get_allocator().resource() == &pool;
        Check(keysPooled, "map: every key's text takes the map's resource");
        Check(defaults->allocations == 0, "map: nothing comes from the default resource");
        // Erases by iterator because erasing by a view as the key is a C++23 addition.
        m.erase(m.find(longKey));
        Check(m.size() == 2, "map: erase");
    }
    // The old default goes back before the counter is deleted, or the process would be left with a
    // dangling default resource.
    std::pmr::set_default_resource(old);
    delete defaults;
}

void FromChars() {
    struct Case {
        const char* text;
        double value;
        // Characters consumed. On success the end pointer must match it; on failure it is compared
        // only when 0, so "1e400" is checked for failing and not for where it stopped.
        std::size_t used;
        bool ok;
    };
    // Hex prefixes are not part of the default format, so "0x10" yields 0 after one character and
    // "-0x1" yields minus zero after two. Since -0.0 == 0.0, the sign of that zero is not tested.
    const Case cases[] = {
        {"1.5", 1.5, 3, true},    {"-2.25e2", -225.0, 7, true}, {"3", 3.0, 1, true},
        {"0.1xyz", 0.1, 3, true}, {"inf", INFINITY, 3, true},   {"1e400", 0.0, 5, false},
        {" 1", 0.0, 0, false},    {"+1", 0.0, 0, false},        {"", 0.0, 0, false},
        {"abc", 0.0, 0, false},   {"0x10", 0.0, 1, true},       {"-0x1", -0.0, 2, true},
    };
    for (const Case& c : cases) {
        double v = 0.0;
        const std::size_t n = std::strlen(c.text);
        const auto [end, ec] = std::from_chars(c.text, c.text + n, v);
        const bool ok = ec == std::errc{};
        bool right = ok == c.ok;
        if (ok) right = right && static_cast<std::size_t>(end - c.text) == c.used && v == c.value;
        if (!ok && c.used == 0) right = right && end == c.text;
        char what[96];
        std::snprintf(what, sizeof what, "from_chars(double) \"%s\"", c.text);
        Check(right, what);
    }
    // The text need not end in a NUL: only [first, last) is read.
    const char digits[] = {'4', '2', '.', '5', '9'};
    float f = 0.0f;
    // Only four of the five characters are passed, so the result must be 42.5; reading on would
    // give 42.59.
    const auto [end, ec] = std::from_chars(digits, digits + 4, f);
    Check(ec == std::errc{} && f == 42.5f && end == digits + 4, "from_chars(float) reads only its range");
    float big = 0.0f;
    // Too large for a float, whose maximum is about 3.4e38, but well within a double, so the float
    // overload must apply its own limit.
    const std::string_view tooBig = "1e39";
    Check(std::from_chars(tooBig.data(), tooBig.data() + tooBig.size(), big).ec ==
              std::errc::result_out_of_range,
          "from_chars(float) out of range");
    int i = 0;
    const std::string_view whole = "123";
    Check(std::from_chars(whole.data(), whole.data() + whole.size(), i).ec == std::errc{} && i == 123,
          "from_chars(int) is the library's own");
}

// A bare handle with no destructor: copies share one coroutine frame, and whoever holds it must
// call destroy() exactly once.
struct Counter {
    struct promise_type {
        int yielded = 0;
        Counter get_return_object() {
            return Counter{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        // Nothing in the body runs until the first resume().
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Suspending at the end keeps the frame alive, so done() can still be asked and destroy()
        // called. Without it the frame would free itself and leave the handle dangling.
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(int v) {
            // Each yield overwrites the last value, so the caller must read it before resuming
            // again.
            yielded = v;
            return {};
        }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

Counter CountTo(int n) {
    for (int i = 1; i <= n; ++i) co_yield i;
}

void Coroutines() {
    Counter c = CountTo(3);
    int sum = 0;
    while (true) {
        c.handle.resume();
        // Tested between resuming and reading: the fourth resume runs off the end of the loop
        // without yielding, and reading then would add the old 3 again, making 9 instead of 6.
        if (c.handle.done()) break;
        sum += c.handle.promise().yielded;
    }
    c.handle.destroy();
    Check(sum == 6, "coroutine: a generator yields 1, 2, 3 and ends");
}

}  // namespace

int main() {
    MonotonicBuffer();
    Pool();
    MapWithPooledKeys();
    FromChars();
    Coroutines();
    std::printf("compat: %d passed, %d failed\n", gPassed, gFailed);
    return gFailed == 0 ? 0 : 1;
}
