#include "HomeStationViews.h"
#include "platform/ui/View.h"

// TODO(home station): return `new SetupHomeStatOrSingleNormal()` once the setup view is in
// src/station, and `new ActivitiesView()` once the activities screen is committed in src/receiver.
ui::View* HomeStationViews::setupView() { return nullptr; }

ui::View* HomeStationViews::activitiesView() { return nullptr; }
