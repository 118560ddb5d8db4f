/*
 * Builds the memory at the first call; later calls return the same object.
 */
#include "core/SaidOnce.h"

namespace VE {

CSaidOnce& SaidOnce() {
    static CSaidOnce said;
    return said;
}

}  // namespace VE
