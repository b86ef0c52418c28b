#pragma once
// Analytics on a local simulator: the client's dependency check, its collection switch and the
// events it keeps in memory. No network is ever used.
#include "platform/analytics/analytics.h"
