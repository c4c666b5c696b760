// Country validators of VAT identification numbers of the 28 EU member states
// (2015, with the United Kingdom) and the registry that finds them by prefix.
// A validator answers yes or no for the national part (the text after the
// two-letter prefix) and never throws, whatever the text.
//
//   const IUstIdNrValidator* v = findUstIdNrValidator("AT");
//   bool ok = v != nullptr && v->istGueltig("U12345675");
//
// Greece is registered under "EL"; "GR" finds nothing.
//
// Thread-safety: the registry is built once on first use (thread-safe static)
// and only read afterwards; validators are stateless. The registry owns the
// validators; callers never delete them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace briselrules_35_0 {

class IUstIdNrValidator {
 public:
  virtual ~IUstIdNrValidator() = default;
  virtual bool istGueltig(const std::string& rest) const = 0;
  virtual std::string getLaenderkuerzel() const = 0;
};

// The digit values of a text. Up to 16 digits (every VAT id) are kept in
// place, longer texts on the heap.
class Ziffernfolge {
 public:
  Ziffernfolge() = default;
  // The digits of text; empty when any character is not a digit.
  explicit Ziffernfolge(const std::string& text) {
    const std::size_t n = text.size();
    if (n > kInline) {
      for (char c : text) {
        if (c < '0' || c > '9') return;
      }
      extra_.reserve(n);
      for (char c : text) extra_.push_back(c - '0');
      size_ = n;
      return;
    }
    for (std::size_t i = 0; i < n; ++i) {
      const char c = text[i];
      if (c < '0' || c > '9') return;
      inline_[i] = c - '0';
    }
    size_ = n;
  }
  Ziffernfolge(const Ziffernfolge& other) : size_(other.size_), extra_(other.extra_) {
    std::copy(other.inline_, other.inline_ + (size_ <= kInline ? size_ : 0), inline_);
  }
  Ziffernfolge& operator=(const Ziffernfolge&) = delete;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const int* data() const { return extra_.empty() ? inline_ : extra_.data(); }
  int operator[](std::size_t i) const { return data()[i]; }

 private:
  static constexpr std::size_t kInline = 16;
  int inline_[kInline];  // only the first size_ are ever read
  std::size_t size_ = 0;
  std::vector<int> extra_;
};

// Helpers that the country validators share.
class UstIdNrValidatorBase {
 public:
  // The value of every character; empty when any character is not a digit.
  static Ziffernfolge ziffern(const std::string& text);
  // Digit sum of 2*a, the doubled digit of the Luhn scheme.
  static int luhnWert(int a) { return (2 * a) % 10 + a / 5; }
};

#define BRISEL_UST_LAENDERVALIDATOR(Klasse, Kuerzel)                           \
  class Klasse final : public IUstIdNrValidator, public UstIdNrValidatorBase { \
   public:                                                                     \
    bool istGueltig(const std::string& rest) const override;                   \
    std::string getLaenderkuerzel() const override { return Kuerzel; }         \
  };

BRISEL_UST_LAENDERVALIDATOR(AustriaValidator, "AT")
BRISEL_UST_LAENDERVALIDATOR(BelgienValidator, "BE")
BRISEL_UST_LAENDERVALIDATOR(BulgarienValidator, "BG")
BRISEL_UST_LAENDERVALIDATOR(ZypernValidator, "CY")
BRISEL_UST_LAENDERVALIDATOR(TschechienValidator, "CZ")
BRISEL_UST_LAENDERVALIDATOR(DeutschlandValidator, "DE")
BRISEL_UST_LAENDERVALIDATOR(DaenemarkValidator, "DK")
BRISEL_UST_LAENDERVALIDATOR(EstlandValidator, "EE")
BRISEL_UST_LAENDERVALIDATOR(GriechenlandValidator, "EL")
BRISEL_UST_LAENDERVALIDATOR(SpanienValidator, "ES")
BRISEL_UST_LAENDERVALIDATOR(FinnlandValidator, "FI")
BRISEL_UST_LAENDERVALIDATOR(FrankreichValidator, "FR")
BRISEL_UST_LAENDERVALIDATOR(BritannienValidator, "GB")
BRISEL_UST_LAENDERVALIDATOR(KroatienValidator, "HR")
BRISEL_UST_LAENDERVALIDATOR(UngarnValidator, "HU")
BRISEL_UST_LAENDERVALIDATOR(IrlandValidator, "IE")
BRISEL_UST_LAENDERVALIDATOR(ItalienValidator, "IT")
BRISEL_UST_LAENDERVALIDATOR(LitauenValidator, "LT")
BRISEL_UST_LAENDERVALIDATOR(LuxemburgValidator, "LU")
BRISEL_UST_LAENDERVALIDATOR(LettlandValidator, "LV")
BRISEL_UST_LAENDERVALIDATOR(MaltaValidator, "MT")
BRISEL_UST_LAENDERVALIDATOR(NiederlandeValidator, "NL")
BRISEL_UST_LAENDERVALIDATOR(PolenValidator, "PL")
BRISEL_UST_LAENDERVALIDATOR(PortugalValidator, "PT")
BRISEL_UST_LAENDERVALIDATOR(RumaenienValidator, "RO")
BRISEL_UST_LAENDERVALIDATOR(SchwedenValidator, "SE")
BRISEL_UST_LAENDERVALIDATOR(SlowenienValidator, "SI")
BRISEL_UST_LAENDERVALIDATOR(SlowakeiValidator, "SK")

#undef BRISEL_UST_LAENDERVALIDATOR

// Owns one validator of each country, keyed by prefix (compared exactly).
class UstIdNrValidatorRegistry {
 public:
  UstIdNrValidatorRegistry();
  ~UstIdNrValidatorRegistry();
  UstIdNrValidatorRegistry(const UstIdNrValidatorRegistry&) = delete;
  UstIdNrValidatorRegistry& operator=(const UstIdNrValidatorRegistry&) = delete;

  // Null when the prefix is not registered.
  const IUstIdNrValidator* find(const std::string& prefix) const;
  std::size_t size() const { return validatoren_.size(); }

 private:
  std::map<std::string, std::unique_ptr<IUstIdNrValidator>> validatoren_;
  // The same validators by their two capital letters, for the lookup of
  // every check.
  const IUstIdNrValidator* nachBuchstaben_[26][26] = {};
};

const UstIdNrValidatorRegistry& getUstIdNrValidators();

// The validator registered under the prefix, or null. Not owned by the caller.
const IUstIdNrValidator* findUstIdNrValidator(const std::string& prefix);

}  // namespace briselrules_35_0
