/*
 * Reduces the scene to one number per whole second of game time. Each live object becomes a record
 * of path, active flag and rounded position; the records are sorted and fed in that order to a
 * running hash. The sort has to come before the feeding, because the hash depends on byte order.
 */
#include "app/state_hash_printer.h"

#include "platform/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct ObjectState {
    std::string path;
    bool active = false;
    long long x = 0, y = 0, z = 0;
    auto key() const { return std::tie(path, active, x, y, z); }
};

class Fnv1a {
public:
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001b3ULL;
    }
    void add(long long n) {
        // Byte by byte from the lowest, so the hash does not depend on the machine's byte order.
        for (int i = 0; i < 8; ++i) {
            // The cast to unsigned makes the shift of a negative coordinate bring in zero bits.
            const unsigned char byte = static_cast<unsigned char>(static_cast<unsigned long long>(n) >> (8 * i));
            add(&byte, 1);
        }
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

// Rounds to the nearest step, so 1.23456 becomes 12346 and differences too small to change the
// rounded value leave the hash alone.
long long quanta(float v) { return std::llround(static_cast<double>(v) / StateHashPrinter::quantum); }

} // namespace

std::uint64_t StateHashPrinter::hash(const engine::Engine& engine) {
    std::vector<ObjectState> states;
    for (engine::GameObject* object : engine.allObjects()) {
        const glm::vec3 p = object->transform().position();
        states.push_back({object->path(), object->activeInHierarchy(), quanta(p.x), quanta(p.y), quanta(p.z)});
    }
    // Objects equal in all five fields may land in either order, which is harmless since they feed
    // identical bytes.
    std::sort(states.begin(), states.end(),
              [](const ObjectState& a, const ObjectState& b) { return a.key() < b.key(); });
    Fnv1a fnv;
    for (const ObjectState& s : states) {
        // The terminating zero keeps "ab"+"c" apart from "a"+"bc".
        fnv.add(s.path.c_str(), s.path.size() + 1);
        fnv.add(s.active ? 1 : 0);
        fnv.add(s.x);
        fnv.add(s.y);
        fnv.add(s.z);
    }
    return fnv.value();
}

void StateHashPrinter::afterFrame(engine::Engine& engine, double gameTime) {
    if (!enabled_) return;
    // If one frame takes the time from 0.9 to 2.1, seconds 1 and 2 are both printed, with the same
    // hash.
    seconds_.reach(gameTime, [&](long second) {
        std::printf("hash: t=%ld 0x%016llx\n", second, static_cast<unsigned long long>(hash(engine)));
        std::fflush(stdout);
    });
}
