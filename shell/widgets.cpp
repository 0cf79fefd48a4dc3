/*
 * Defines one global widget pool set, constant-initialized, and a dispatch that leaves the pools
 * untouched.
 */
#include "shell/widgets.h"

constinit WIDGET_POOLS g_widgetPools;

void DispatchWidgets(WIDGET_POOLS&) {}
