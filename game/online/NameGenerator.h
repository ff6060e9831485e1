#pragma once
// The shown names of the four simulated race opponents: a fixed catalogue of player-style nicks
// from which each race draws four different ones. Nothing is remembered between races.

#include <string>
#include <vector>

namespace zumbrel {

class NameGenerator {
public:
    // The catalogue, in its fixed order.
    static std::vector<std::string> names();
    // Four distinct names in the order drawn.
    std::vector<std::string> getRandom4Name() const;
};

} // namespace zumbrel
