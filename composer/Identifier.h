#pragma once

#include "foundation/Str.h"

/// Makes the name of a layer, binding unit, condition or equation fit for generated code: every character that an
/// identifier cannot hold becomes '_', and a name that is empty or begins with a digit gets a '_' in front.
Str MakeIdentifier(const Str& name);
