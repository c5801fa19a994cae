-- Tables and columns of the suite's database that this system reads and
-- writes, with plausible types. The suite's real schema is not ours: this
-- file serves the tests and the local demo setup.
-- Text columns are latin1 as in the suite; the connection speaks utf8mb4.

CREATE TABLE identificacao_servidor (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  filial_id INT NOT NULL,
  descricao VARCHAR(60) CHARACTER SET latin1 NULL
) ENGINE=InnoDB;

-- Fiscal documents, their send status, stored XML and SEFAZ contingency
-- periods (emission write-backs and the document loader).
CREATE TABLE nota_fiscal (
  nota_fiscal_id INT NOT NULL,
  filial_id INT NOT NULL,
  data_emissao DATETIME NULL,
  data_saida_entrada DATETIME NULL,
  hora_saida VARCHAR(8) CHARACTER SET latin1 NULL,
  entrada_saida CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'S',
  cfop VARCHAR(10) CHARACTER SET latin1 NULL,
  serie VARCHAR(3) CHARACTER SET latin1 NULL,
  subserie VARCHAR(3) CHARACTER SET latin1 NULL,
  num_nota BIGINT NOT NULL DEFAULT 0,
  modelo VARCHAR(3) CHARACTER SET latin1 NULL,
  cnpj_emit VARCHAR(20) CHARACTER SET latin1 NULL,
  inscr_emit VARCHAR(20) CHARACTER SET latin1 NULL,
  razao_emit VARCHAR(60) CHARACTER SET latin1 NULL,
  cnpj_dest VARCHAR(20) CHARACTER SET latin1 NULL,
  inscr_dest VARCHAR(20) CHARACTER SET latin1 NULL,
  razao_dest VARCHAR(60) CHARACTER SET latin1 NULL,
  base_calc_icms DECIMAL(15,4) NULL,
  valor_icms DECIMAL(15,4) NULL,
  base_calc_icms_subst DECIMAL(15,4) NULL,
  valor_icms_subst DECIMAL(15,4) NULL,
  total_produtos DECIMAL(15,4) NULL,
  valor_frete DECIMAL(15,4) NULL,
  valor_seguro DECIMAL(15,4) NULL,
  outras_depesas DECIMAL(15,4) NULL,
  total_ipi DECIMAL(15,4) NULL,
  total_nota DECIMAL(15,4) NULL,
  total_desconto DECIMAL(15,4) NULL,
  razao_transp VARCHAR(60) CHARACTER SET latin1 NULL,
  frete_conta VARCHAR(1) CHARACTER SET latin1 NULL,
  placa_veiculo VARCHAR(10) CHARACTER SET latin1 NULL,
  uf_transp VARCHAR(2) CHARACTER SET latin1 NULL,
  cnpj_transp VARCHAR(20) CHARACTER SET latin1 NULL,
  ender_transp VARCHAR(60) CHARACTER SET latin1 NULL,
  cidade_transp VARCHAR(60) CHARACTER SET latin1 NULL,
  uf_veiculo VARCHAR(2) CHARACTER SET latin1 NULL,
  inscr_trans VARCHAR(20) CHARACTER SET latin1 NULL,
  quant INT NULL,
  especie VARCHAR(60) CHARACTER SET latin1 NULL,
  marca VARCHAR(60) CHARACTER SET latin1 NULL,
  numero VARCHAR(60) CHARACTER SET latin1 NULL,
  peso_bruto DECIMAL(15,4) NULL,
  peso_liqui DECIMAL(15,4) NULL,
  dados_adicionais TEXT CHARACTER SET latin1 NULL,
  conferida CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N',
  uf_cidade_transp VARCHAR(2) CHARACTER SET latin1 NULL,
  chave VARCHAR(50) CHARACTER SET latin1 NULL,
  num_recibonfe VARCHAR(20) CHARACTER SET latin1 NULL,
  proto_nfe VARCHAR(20) CHARACTER SET latin1 NULL,
  tipo_nota CHAR(1) CHARACTER SET latin1 NULL,
  mod_frete INT NULL,
  cancelada CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N',
  data_cancelamento DATETIME NULL,
  total_produtos_bruto DECIMAL(15,4) NULL,
  status_nfe CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT '',
  danfe_emitido CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N',
  fornece_id INT NULL,
  clientes_id INT NULL,
  empresa_id INT NULL,
  filial_id_trans INT NULL,
  tipo_danfe INT NULL,
  calc_icms_frete CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N',
  calc_icms_seguro CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N',
  calc_icms_outras CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N',
  perc_icms_frete DECIMAL(15,4) NULL,
  perc_icms_seguro DECIMAL(15,4) NULL,
  perc_icms_outras DECIMAL(15,4) NULL,
  imp_princ_ativo CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N',
  ambiente_nfe INT NULL,
  tipo_dacte INT NULL,
  numlanc BIGINT NULL,
  tot_trib DECIMAL(15,4) NULL,
  ind_presenca INT NULL,
  data_hora_contingencia DATETIME NULL,
  motivo_contingencia VARCHAR(256) CHARACTER SET latin1 NULL,
  deducao_issqn DECIMAL(15,4) NULL,
  base_calc_issqn DECIMAL(15,4) NULL,
  valor_issqn DECIMAL(15,4) NULL,
  data_protocolo DATETIME NULL,
  tipo_emissao INT NULL,
  tempo_envio BIGINT NULL,
  proto_canc_nfe VARCHAR(20) CHARACTER SET latin1 NULL,
  digest_value VARCHAR(60) CHARACTER SET latin1 NULL,
  total_taxa_entrega DECIMAL(15,4) NULL,
  tipo_pagto VARCHAR(3) CHARACTER SET latin1 NULL,
  apagado CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N',
  lojas_leram VARCHAR(100) CHARACTER SET latin1 NULL,
  PRIMARY KEY (nota_fiscal_id, filial_id),
  KEY nota_fiscal_chave (chave),
  KEY nota_fiscal_emissao (filial_id, modelo, data_emissao)
) ENGINE=InnoDB;

CREATE TABLE nota_fiscal_status_envio (
  nota_fiscal_id INT NOT NULL,
  filial_id INT NOT NULL,
  cod_retorno_sefaz INT NOT NULL DEFAULT 0,
  msg_retorno_sefaz VARCHAR(500) CHARACTER SET latin1 NULL,
  cod_retorno_zel INT NOT NULL DEFAULT 0,
  lojas_leram VARCHAR(100) CHARACTER SET latin1 NULL,
  PRIMARY KEY (nota_fiscal_id, filial_id)
) ENGINE=InnoDB;

-- The suite stores the document XML as Windows-1252 text; the writer sends
-- those bytes as binary, so the server stores them as they are.
CREATE TABLE xml_nfe (
  nota_fiscal_id INT NOT NULL,
  filial_id INT NOT NULL,
  xml MEDIUMTEXT CHARACTER SET latin1 NULL,
  apagado CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N',
  lojas_leram VARCHAR(100) CHARACTER SET latin1 NULL,
  PRIMARY KEY (nota_fiscal_id, filial_id)
) ENGINE=InnoDB;

CREATE TABLE nfe_periodo_conting (
  nfe_periodo_conting_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  inicio DATETIME NOT NULL,
  fim DATETIME NULL,
  finalizado CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N',
  KEY nfe_periodo_conting_aberto (finalizado, inicio)
) ENGINE=InnoDB;

-- Branches as the re-sign window lists them. The branch registers define
-- the whole table; this only guarantees the columns the branch list reads.
CREATE TABLE IF NOT EXISTS filial (
  filial_id INT NOT NULL PRIMARY KEY,
  nome VARCHAR(60) CHARACTER SET latin1 NULL,
  escritorio CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N',
  apagado CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N'
) ENGINE=InnoDB;
