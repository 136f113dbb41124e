#pragma once

/// What the parser passes over without making nodes for its contents.
struct ParseConfig {
    bool skipFuncBodies = true;
    bool skipInitializers = true;
};
