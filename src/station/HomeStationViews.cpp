#include "HomeStationViews.h"
#include "SetupHomeStatOrSingleNormal.h"
#include "receiver/ActivitiesView.h"

ui::View* HomeStationViews::setupView() { return new SetupHomeStatOrSingleNormal(); }

ui::View* HomeStationViews::activitiesView() { return new ActivitiesView(); }
