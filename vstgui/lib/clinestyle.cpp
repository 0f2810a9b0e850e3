/*
 * Defines the shared solid style, with no dash lengths, and an on-off dash with lengths 1 and 1.
 */
#include "clinestyle.h"

namespace VSTGUI
{

const CLineStyle kLineSolid;
const CLineStyle kLineOnOffDash (CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, 0.,
                                 {1., 1.});

} // namespace VSTGUI
