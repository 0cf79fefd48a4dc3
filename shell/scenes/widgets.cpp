#include "shell/scenes/widgets.h"

constinit WIDGET_POOLS g_widgetPools;

void DispatchWidgets(WIDGET_POOLS&) {}
