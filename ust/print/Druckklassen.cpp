/*
 * Fills one print request's factory with the allocators through which the classes of this return
 * are created by name. The attendants, the fixation and the note box come first, then the
 * conditions named Bedingung_. Each call pairs a string with a template argument, and the compiler
 * does not notice when the two drift apart.
 */
#include "ust/print/Druckklassen.h"

#include "comp/tavoqor2/print/PropertyPublisherAttendant.h"
#include "comp/tavoqor2/print/expressions/Basic_Bedingung.h"
#include "ust/print/UStGenericIteratorAttendant.h"
#include "ust/print/UStVorbereitung.h"
#include "ust/print/XMLHaruDruckUStBearbeitungshinweis.h"

namespace tavo {
namespace ust {

// Every call allocates a fresh set of allocators, so two factories share none. As the factory
// takes them over, they must not be deleted here or handed to a second one.
void registriereDruckklassen(print2::ObjectFactory& factory) {
  using print2::ObjectAllocator;
  factory.registerAllocator("PropertyPublisherAttendant",
                            new ObjectAllocator<print2::PropertyPublisherAttendant>);
  // The counter of Kennzahl fields in the global store is advanced by this class's beginField,
  // which runs where the template names this attendant.
  factory.registerAllocator("UStGenericIteratorAttendant", new ObjectAllocator<UStGenericIteratorAttendant>);
  factory.registerAllocator("UStVorbereitung", new ObjectAllocator<UStVorbereitung>);
  factory.registerAllocator("XMLHaruDruckUStBearbeitungshinweis",
                            new ObjectAllocator<XMLHaruDruckUStBearbeitungshinweis>);
  // The conditions live in namespace print2 but are registered without it, because the string must
  // equal what the template writes. A renamed class has to keep its old string while a template
  // uses it.
  factory.registerAllocator("Bedingung_nichtFuerFABestimmt",
                            new ObjectAllocator<print2::Bedingung_nichtFuerFABestimmt>);
  factory.registerAllocator("Bedingung_hatKennzahl_istErstesFeld",
                            new ObjectAllocator<print2::Bedingung_hatKennzahl_istErstesFeld>);
  factory.registerAllocator("Bedingung_hatKennzahl_istSachbereichswechsel",
                            new ObjectAllocator<print2::Bedingung_hatKennzahl_istSachbereichswechsel>);
  factory.registerAllocator("Bedingung_hatKennzahl_keinSachbereichswechsel",
                            new ObjectAllocator<print2::Bedingung_hatKennzahl_keinSachbereichswechsel>);
  factory.registerAllocator("Bedingung_hatMZI_1", new ObjectAllocator<print2::Bedingung_hatMZI_1>);
  factory.registerAllocator("Bedingung_hatMZI_1_istSachbereichswechsel",
                            new ObjectAllocator<print2::Bedingung_hatMZI_1_istSachbereichswechsel>);
  factory.registerAllocator("Bedingung_hatUSB", new ObjectAllocator<print2::Bedingung_hatUSB>);
  factory.registerAllocator("Bedingung_hatUSB_hatKennzahl",
                            new ObjectAllocator<print2::Bedingung_hatUSB_hatKennzahl>);
  factory.registerAllocator("Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel",
                            new ObjectAllocator<print2::Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel>);
  factory.registerAllocator("Bedingung_mitSendAuthVersendet",
                            new ObjectAllocator<print2::Bedingung_mitSendAuthVersendet>);
  factory.registerAllocator("Bedingung_istFZDoderKEeU",
                            new ObjectAllocator<print2::Bedingung_istFZDoderKEeU>);
}

}  // namespace ust
}  // namespace tavo
