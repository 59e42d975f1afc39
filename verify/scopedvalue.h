#pragma once
// FLINT and Arb values that live for their scope, for verify's own files
// (it names FLINT's and Arb's types).

#include <acb.h>
#include <arb.h>
#include <flint/fmpq.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>

namespace korventa::verify {

// A FLINT or Arb value that lives for its scope: initialised when made,
// cleared when it goes.
template <typename Struct, void (*Init)(Struct*), void (*Clear)(Struct*)> class ScopedValue {
public:
    ScopedValue() { Init(m_v); }
    ~ScopedValue() { Clear(m_v); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    Struct* get() { return m_v; }
    const Struct* get() const { return m_v; }

private:
    Struct m_v[1];
};

using ArfValue = ScopedValue<arf_struct, arf_init, arf_clear>;
using ArbValue = ScopedValue<arb_struct, arb_init, arb_clear>;
using AcbValue = ScopedValue<acb_struct, acb_init, acb_clear>;
using FmpzValue = ScopedValue<fmpz, fmpz_init, fmpz_clear>;
using FmpqValue = ScopedValue<fmpq, fmpq_init, fmpq_clear>;
using FmpzPolyValue = ScopedValue<fmpz_poly_struct, fmpz_poly_init, fmpz_poly_clear>;

} // namespace korventa::verify
