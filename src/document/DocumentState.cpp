/*
 * Gives each new state its own default style object.
 */
#include "document/DocumentState.h"

#include "style/Subtitle.h"

DocumentState::DocumentState() : style(std::make_shared<Subtitle>())
{
}
