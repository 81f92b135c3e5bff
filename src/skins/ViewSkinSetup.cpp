/*
 * Takes only the bars from the base and keeps its default heights.
 */
#include "ViewSkinSetup.h"

ViewSkinSetup::ViewSkinSetup(QWidget* host)
    : ViewSkinBase(host, Bars)
{
    setObjectName(QStringLiteral("ViewSkinSetup"));
}
