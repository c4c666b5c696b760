// The type-safe way to build a field format: one overload per parameter
// record, so the record decides the kind and a record cannot be paired with
// another kind's code. kFormatArt gives the kind code of a record type for
// tables that keep the code beside an untyped pointer to the record
// (createFormatDefinition(int, const void*) in IFormatDefinition.h).
//
//   static const FormatParameterZahl betrag = {true, true, false, 12, 2, 2, -1, 4, -1, 16, true, "", ""};
//   std::unique_ptr<IFormatDefinition> f = createFormatDefinition(betrag);       // kind 0
//   static_assert(kFormatArt<FormatParameterZahl> == 0);
//
// Ownership: every overload hands a new object to the caller. The records
// are read during the call only. Thread-safety: any thread may call them.
#pragma once

#include <memory>
#include <type_traits>

#include "rules/values/FormatParameter.h"

namespace briselrules_35_0 {

class IFormatDefinition;

std::unique_ptr<IFormatDefinition> createFormatDefinition(const FormatParameterZahl& parameter);
std::unique_ptr<IFormatDefinition> createFormatDefinition(const FormatParameterString& parameter);
std::unique_ptr<IFormatDefinition> createFormatDefinition(const FormatParameterDatum& parameter);
std::unique_ptr<IFormatDefinition> createFormatDefinition(const FormatParameterDatumBereich& parameter);
std::unique_ptr<IFormatDefinition> createFormatDefinition(const FormatParameterJa& parameter);
std::unique_ptr<IFormatDefinition> createFormatDefinition(const FormatParameterJaNein& parameter);
std::unique_ptr<IFormatDefinition> createFormatDefinition(const FormatParameterVordefiniert& parameter);
std::unique_ptr<IFormatDefinition> createFormatDefinition(const FormatParameterEnumeration& parameter);
std::unique_ptr<IFormatDefinition> createFormatDefinition(const FormatParameterOffeneEnumeration& parameter);

// The format kind code of a parameter record type; any other type does not
// compile.
template <typename Parameter>
struct FormatArtVon;
template <>
struct FormatArtVon<FormatParameterZahl> : std::integral_constant<int, 0> {};
template <>
struct FormatArtVon<FormatParameterString> : std::integral_constant<int, 1> {};
template <>
struct FormatArtVon<FormatParameterDatum> : std::integral_constant<int, 2> {};
template <>
struct FormatArtVon<FormatParameterDatumBereich> : std::integral_constant<int, 3> {};
template <>
struct FormatArtVon<FormatParameterJa> : std::integral_constant<int, 4> {};
template <>
struct FormatArtVon<FormatParameterJaNein> : std::integral_constant<int, 5> {};
template <>
struct FormatArtVon<FormatParameterVordefiniert> : std::integral_constant<int, 6> {};
template <>
struct FormatArtVon<FormatParameterEnumeration> : std::integral_constant<int, 7> {};
template <>
struct FormatArtVon<FormatParameterOffeneEnumeration> : std::integral_constant<int, 8> {};
template <typename Parameter>
inline constexpr int kFormatArt = FormatArtVon<Parameter>::value;

}  // namespace briselrules_35_0
