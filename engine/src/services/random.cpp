/*
 * Hands out random numbers from the first source that is set: a scripted list of values, then, for
 * arc4random, the generator made by seed, then the C library. The lists and the generator are
 * process-wide, so what one caller sets is seen by all.
 */
#include "engine/Random.h"

#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <random>

namespace engine {

namespace {

// take may be called only while active, since an empty list has no value to give and would divide
// by zero. The list repeats: after three values the fourth take returns the first again.
template <typename T> struct Script {
    std::vector<T> values;
    std::size_t next = 0;

    bool active() const { return !values.empty(); }
    T take() {
        T value = values[next];
        next = (next + 1) % values.size();
        return value;
    }
    void replace(std::vector<T> fresh) {
        values = std::move(fresh);
        next = 0;
    }
};

Script<long>& lrand48Script() {
    static Script<long> script;
    return script;
}

Script<std::uint32_t>& arc4randomScript() {
    static Script<std::uint32_t> script;
    return script;
}

// Set once Random::seed ran: arc4random's stand-in.
std::optional<std::mt19937>& seededArc4random() {
    static std::optional<std::mt19937> generator;
    return generator;
}

} // namespace

// rand draws through here too, so it uses up values of the same script.
long Random::lrand48() {
    auto& script = lrand48Script();
    return script.active() ? script.take() : ::lrand48();
}

int Random::rand() {
    // lrand48 stays below 2^31, so it always fits an int.
    return static_cast<int>(lrand48());
}

std::uint32_t Random::arc4random() {
    auto& script = arc4randomScript();
    if (script.active()) return script.take();
    if (auto& seeded = seededArc4random()) return std::uint32_t((*seeded)());
    return ::arc4random();
}

void Random::scriptLrand48(std::vector<long> values) {
    for ([[maybe_unused]] long value : values)
        assert(value >= 0 && value <= 0x7fffffffL &&
               "lrand48 only gives 0 .. 2^31 - 1; script values in that range");
    lrand48Script().replace(std::move(values));
}

void Random::scriptArc4random(std::vector<std::uint32_t> values) {
    arc4randomScript().replace(std::move(values));
}

// Scripts stay in force after seeding and still go first.
void Random::seed(std::uint32_t seed) {
    ::srand48(long(seed));
    seededArc4random().emplace(seed);
}

void Random::reset() {
    lrand48Script().replace({});
    arc4randomScript().replace({});
    seededArc4random().reset();
}

} // namespace engine
