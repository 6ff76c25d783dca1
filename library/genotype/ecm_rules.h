// When an ECM fit stops, and what stands for one that failed.
#pragma once

namespace vintara {

// Whether the iteration stops after the pass that follows `e_steps` E-steps.
bool ecm_has_ended(int e_steps, double old_loglik, double new_loglik);

// Written for a position whose fit failed.
inline constexpr double failed_ratio = -666.0;
inline constexpr double failed_effect = 666.0;

}  // namespace vintara
