#pragma once

namespace engine {

/// How far a path reaches: all the way, to the reachable point nearest the goal, or nowhere.
enum class NavPathStatus { Complete, Partial, Invalid };

} // namespace engine
