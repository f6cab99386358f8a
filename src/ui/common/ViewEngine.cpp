/*
 * The engine keeps a reference to the appearance, which must outlive it.
 */
#include "ui/common/ViewEngine.h"

ViewEngine::ViewEngine(Appearance& appearance)
    : m_appearance(appearance)
{}
