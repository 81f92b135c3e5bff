#pragma once
// The views the home station leaves for. Kept apart so that the home-station view builds while
// those views are still being written elsewhere.
namespace ui {
class View;
}

class HomeStationViews {
public:
    HomeStationViews() = delete;
    // Each gives a new instance; null pushes nothing.
    static ui::View* setupView();
    static ui::View* activitiesView();
};
