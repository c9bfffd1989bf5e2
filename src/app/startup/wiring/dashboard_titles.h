#pragma once

#include "home/dashboard/dashboard_titles_source.h"

class VodItemModel;

/** @brief The first @p limit titles of a catalogue list for the dashboard, without copying the rest. */
QList<DashboardTitle> firstDashboardTitles(const VodItemModel &model, qsizetype limit);
