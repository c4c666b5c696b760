// The print classes of the VAT return, registered by the names the print
// template uses, for one print request's factory.
//
//   print2::ObjectFactory factory;
//   registriereDruckklassen(factory);
//
// Ownership: the factory owns the allocators from then on.
#pragma once

#include "host/print2/ObjectFactory.h"

namespace tavo {
namespace ust {

void registriereDruckklassen(print2::ObjectFactory& factory);

}  // namespace ust
}  // namespace tavo
