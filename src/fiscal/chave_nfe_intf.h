#pragma once

#include <string>

namespace zel {

// A parsed 44-digit access key (see TChaveNFe). Parts keep their leading zeros.
class IChaveNFe {
  public:
    virtual ~IChaveNFe() = default;
    virtual std::string UF() const = 0;
    virtual std::string AnoMes() const = 0;
    virtual std::string CNPJ() const = 0;
    virtual std::string Modelo() const = 0;
    virtual std::string Serie() const = 0;
    virtual std::string NumeroNF() const = 0;
    // Emission type followed by the numeric code: nine characters.
    virtual std::string CodigoNF() const = 0;
    virtual std::string DV() const = 0;
    virtual std::string ChaveNFe() const = 0;
    // "35-1612-12.345.678/0001-95-65-001-000.000.123-912.345.678-3"
    virtual std::string Formatada() const = 0;
};

}  // namespace zel
