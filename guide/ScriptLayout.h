#pragma once

class GuideState;

// The fixed model of the script the guide leads to: the template with every
// feature's block at its place. Laying it out gives each counted step the
// line where its block stands now; steps that work on an existing block
// then take their line from that block's step.
struct ScriptLayout {
    static void Apply(GuideState& state);
};
