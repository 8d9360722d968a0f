/*
 * Paints the designer's swatches, or none of them when there are too few colours: seven swatches
 * with the six default colours all stay unpainted.
 */
#include "game/search/designer/Colors.h"

#include "engine/core/Log.h"

namespace game {

void Colors::OnCreate() {
    if (colours.size() < colourRep.size()) {
        engine::Log::Info("You have more colour buttons than you have colours.");
        return;
    }
    for (std::size_t i = 0; i < colourRep.size(); ++i)
        if (colourRep[i]) colourRep[i]->SetColor(colours[i]);
}

}  // namespace game
