#pragma once
#include "app/input_script.h"

#include <string>

namespace engine {
class Engine;
}

/// Loads the scene named on the command line (a build index or a name; empty is index 0); false
/// when there is none or it could not be loaded (the error is logged).
bool loadFirstScene(engine::Engine& engine, const std::string& scene);

/// Sets the ad and analytics simulators from adsim.json in the data folder (defaults without one;
/// a bad file is one warning line per problem).
void configureAdSimulator(engine::Engine& engine, const std::string& dataDir);

/// Finds widgets for scripted taps: the screen point of the widget on the first object of a name.
InputScript::WidgetLocator widgetLocator(engine::Engine& engine);
