-- Tables and columns of the suite's database that this system reads and
-- writes, with plausible types. The suite's real schema is not ours: this
-- file serves the tests and the local demo setup.
-- Text columns are latin1 as in the suite; the connection speaks utf8mb4.

CREATE TABLE identificacao_servidor (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  filial_id INT NOT NULL,
  descricao VARCHAR(60) CHARACTER SET latin1 NULL
) ENGINE=InnoDB;

-- Fiscal document model: items, lots, products, payments, delivery place,
-- customers.
CREATE TABLE principio_ativo (
  principio_ativo_id INT NOT NULL PRIMARY KEY,
  descricao VARCHAR(100) CHARACTER SET latin1 NULL
) ENGINE=InnoDB;

CREATE TABLE cest (
  cest_id INT NOT NULL PRIMARY KEY,
  codigo VARCHAR(10) CHARACTER SET latin1 NULL,
  apagado CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N'
) ENGINE=InnoDB;

CREATE TABLE totalfisc (
  totalfisc_id INT NOT NULL PRIMARY KEY,
  totalizador VARCHAR(10) CHARACTER SET latin1 NOT NULL,
  icms DECIMAL(15,4) NULL,
  tipo VARCHAR(2) CHARACTER SET latin1 NULL,
  situacao_tributaria VARCHAR(3) CHARACTER SET latin1 NULL,
  KEY totalfisc_totalizador (totalizador)
) ENGINE=InnoDB;

CREATE TABLE produto (
  produto_id INT NOT NULL PRIMARY KEY,
  descricao VARCHAR(120) CHARACTER SET latin1 NULL,
  barras VARCHAR(20) CHARACTER SET latin1 NULL,
  qt_fr INT NULL,
  controla_validade CHAR(1) CHARACTER SET latin1 NULL,
  preco_vnd DECIMAL(15,4) NULL,
  sittr VARCHAR(3) CHARACTER SET latin1 NULL,
  unidade VARCHAR(6) CHARACTER SET latin1 NULL,
  lista VARCHAR(1) CHARACTER SET latin1 NULL,
  ncm VARCHAR(10) CHARACTER SET latin1 NULL,
  cstpis VARCHAR(2) CHARACTER SET latin1 NULL,
  cstcofins VARCHAR(2) CHARACTER SET latin1 NULL,
  totfisc VARCHAR(10) CHARACTER SET latin1 NULL,
  tipo VARCHAR(1) CHARACTER SET latin1 NULL,
  classe_produto VARCHAR(20) CHARACTER SET latin1 NULL,
  grupo_id INT NULL,
  preco_cmp_un DECIMAL(15,4) NULL,
  preco_cmp DECIMAL(15,4) NULL,
  margem DOUBLE NULL,
  margem2 DOUBLE NULL,
  preco2 DECIMAL(15,4) NULL,
  margem3 DOUBLE NULL,
  preco3 DECIMAL(15,4) NULL,
  inativo VARCHAR(1) CHARACTER SET latin1 NULL,
  desconto DECIMAL(15,4) NULL,
  csosn VARCHAR(3) CHARACTER SET latin1 NULL,
  principio_ativo_id INT NULL,
  gtin14 VARCHAR(14) CHARACTER SET latin1 NULL,
  cstpis_ent VARCHAR(2) CHARACTER SET latin1 NULL,
  cstcofins_ent VARCHAR(2) CHARACTER SET latin1 NULL,
  tipo_preco VARCHAR(1) CHARACTER SET latin1 NULL,
  ipi DECIMAL(15,4) NULL,
  dt_ult_agendamento_preco DATETIME NULL,
  grupo_precos_id INT NULL,
  cest_id INT NULL,
  apagado CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N'
) ENGINE=InnoDB;

CREATE TABLE barras (
  barras_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  produto_id INT NOT NULL,
  barras VARCHAR(20) CHARACTER SET latin1 NOT NULL,
  apagado CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N',
  KEY barras_produto (produto_id)
) ENGINE=InnoDB;

CREATE TABLE tipospgto_nfe (
  tipospgto_nfe_id INT NOT NULL PRIMARY KEY,
  cod_meio_pgto VARCHAR(2) CHARACTER SET latin1 NULL,
  descricao VARCHAR(60) CHARACTER SET latin1 NULL
) ENGINE=InnoDB;

CREATE TABLE nota_fiscal_pgtos (
  filial_id INT NOT NULL,
  nota_fiscal_id INT NOT NULL,
  nota_fiscal_pgtos_id INT NOT NULL,
  tipospgto_nfe_id INT NULL,
  valor DECIMAL(15,4) NULL,
  valor_pago DECIMAL(15,4) NULL,
  compoe_total_diario CHAR(1) CHARACTER SET latin1 NULL,
  apagado CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N',
  lojas_leram VARCHAR(80) CHARACTER SET latin1 NULL,
  PRIMARY KEY (filial_id, nota_fiscal_id, nota_fiscal_pgtos_id)
) ENGINE=InnoDB;

-- nota_fiscal_pgtos_id holds the key the card writer stores: the payment
-- means' id (see TNotaFiscalPgtosExDao).
CREATE TABLE nota_fiscal_pgtos_cartao (
  nota_fiscal_pgtos_cartao_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  filial_id INT NOT NULL,
  nota_fiscal_id INT NOT NULL,
  nota_fiscal_pgtos_id INT NOT NULL,
  tipospgto_nfe_id INT NULL,
  tipo_integracao INT NULL,
  nsu VARCHAR(20) CHARACTER SET latin1 NULL,
  bandeira INT NULL,
  cnpj_credenciadora VARCHAR(14) CHARACTER SET latin1 NULL,
  solucao_tef_id INT NULL,
  credenc_tef_id INT NULL,
  status_credenc_tef INT NULL,
  apagado CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N',
  KEY pgtos_cartao_nota (filial_id, nota_fiscal_id, nota_fiscal_pgtos_id)
) ENGINE=InnoDB;
