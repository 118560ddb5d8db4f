#pragma once
// The run-time Bezier path: a copyable value whose reading and writing are its model's.
// Evaluation and drawing arrive with the path animators.

#include "generated/MBezierPath.h"

namespace VE {

class CBezierPath : public Generated::MBezierPath {};

}  // namespace VE
