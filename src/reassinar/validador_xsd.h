#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace zel {

// The layouts' schemas (nfe_v3.10.xsd and the files it includes, and
// nfe_v4.00.xsd of the sibling folder nfe-4.00 when it is there), parsed once
// and used for every document of a run: each document is checked against the
// schema of the layout it says it is written in. Not for concurrent use.
class TValidadorXsd {
  public:
    // Throws zel::Exception naming the file when the schema cannot be read.
    explicit TValidadorXsd(const std::filesystem::path& nfeXsd);
    ~TValidadorXsd();
    TValidadorXsd(const TValidadorXsd&) = delete;
    TValidadorXsd& operator=(const TValidadorXsd&) = delete;

    // nullopt when the document is valid, else the schema's messages (line: text).
    std::optional<std::string> Validar(const std::string& xml) const;

    // nfe_v3.10.xsd in ZEL_NFE_SCHEMA_DIR when set, else in the folder the
    // build was configured with.
    static std::filesystem::path ArquivoPadrao();

  private:
    struct Estado;
    std::unique_ptr<Estado> estado_;
};

}  // namespace zel
