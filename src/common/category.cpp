/*
 * Draws panels here so that category.h can leave Console merely declared.
 */
#include "common/category.h"

#include "console/console.h"

namespace pw {

void drawCategoryPanel(Console& con, std::span<const PanelLine> lines) { drawPanel(con.screen(), lines); }

}  // namespace pw
