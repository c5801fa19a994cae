#pragma once

namespace zel {

// Gives a failed first generation's number back to the source it came
// from, when that source's last number is still the document's number.
class TNumeracaoNFe {
  public:
    TNumeracaoNFe() = delete;
    // The source: the branch's SCAN contingency row when its NF-e
    // configuration uses SCAN; else, in homologation (ambiente 2), the
    // configuration's homologation counter; else the document's series.
    // Answers whether the number was given back.
    static bool DevolverNumero(int filialId, int ambienteNFe, int seriesId, int numNota);
};

}  // namespace zel
