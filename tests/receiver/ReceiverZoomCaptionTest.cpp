// The zoom step caption of the receiver's picture shows while the picture is zoomed in, and
// goes with every way back to the whole picture.
#include "ReceiverFixture.h"
#include <functional>

namespace {

class ReceiverZoomCaption : public ReceiverFixture {};

TEST_F(ReceiverZoomCaption, ShownOnlyWhileZoomedIn)
{
    struct Case {
        const char* name;
        std::function<void(ReceiverStation*)> after; // run after two steps in
        bool shown;
    };
    const Case cases[] = {
        {"two steps in", [](ReceiverStation*) {}, true},
        {"all eight steps", [](ReceiverStation* v) { for (int i = 0; i < 6; ++i) v->zoomIn_clickHandler(); }, true},
        {"one step back out", [](ReceiverStation* v) { v->zoomOut_clickHandler(); }, true},
        {"back out to the whole picture",
         [](ReceiverStation* v) {
             v->zoomOut_clickHandler();
             v->zoomOut_clickHandler();
         },
         false},
        {"the rotation control", [](ReceiverStation* v) { v->rotation_clickHandler(); }, false},
        {"live video off", [](ReceiverStation* v) { v->liveVideoOff_clickHandler(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiverStation* v = openOnline();
        goLive(v);
        ASSERT_TRUE(v->liveStreaming);
        v->zoomIn_clickHandler();
        v->zoomIn_clickHandler();
        c.after(v);
        EXPECT_EQ(shown(v->zoomEndText), c.shown);
        EXPECT_EQ(v->zoomEnd > 0, c.shown);
        v->liveVideoOff_clickHandler();
        run(2500);
    }
}

} // namespace
