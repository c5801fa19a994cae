-- Tables and columns of the suite's database that this system reads and
-- writes, with plausible types. The suite's real schema is not ours: this
-- file serves the tests and the local demo setup.
-- Text columns are latin1 as in the suite; the connection speaks utf8mb4.

CREATE TABLE identificacao_servidor (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  filial_id INT NOT NULL,
  descricao VARCHAR(60) CHARACTER SET latin1 NULL
) ENGINE=InnoDB;

-- ---------------------------------------------------------------------------
-- Registers and branch configuration: states and cities, fiscal operations,
-- CFOP and series, branch, NFC-e settings, certificate, cash register and
-- NF-e configuration. "S"/"N" flags are CHAR(1); apagado marks soft-deleted
-- rows.

CREATE TABLE nfe_util_uf_ws (
  uf CHAR(2) NOT NULL PRIMARY KEY,
  ws_emissao_nfe VARCHAR(20) NULL,
  ws_emissao_nfce VARCHAR(20) NULL,
  ws_emissao_manif_dest VARCHAR(20) NULL,
  ws_emissao_cce VARCHAR(20) NULL,
  ws_contingencia_scan VARCHAR(20) NULL,
  ws_contingencia_svc VARCHAR(20) NULL,
  ws_inutilizacao_numero_nfe VARCHAR(20) NULL,
  site_qrcode_nfce_producao VARCHAR(255) NULL,
  site_qrcode_nfce_homologacao VARCHAR(255) NULL,
  -- The state's consultation-by-key page (urlChave of layout 4.00).
  site_urlchave_nfce_producao VARCHAR(85) NULL,
  site_urlchave_nfce_homologacao VARCHAR(85) NULL,
  apagado CHAR(1) NOT NULL DEFAULT 'N'
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE cidade (
  cidade_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nome_cidade VARCHAR(60) NULL,
  cod_cidade_ibge VARCHAR(7) NULL,
  uf CHAR(2) NULL,
  apagado CHAR(1) NOT NULL DEFAULT 'N',
  KEY ix_cidade_ibge (cod_cidade_ibge),
  KEY ix_cidade_uf_nome (uf, nome_cidade)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE enderecos (
  enderecos_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cep VARCHAR(9) NOT NULL,
  logradouro VARCHAR(100) NULL,
  bairro VARCHAR(60) NULL,
  cidade_id INT NULL,
  KEY ix_enderecos_cep (cep)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- The IBGE municipality and district table, keyed by the state's IBGE code.
CREATE TABLE cidades (
  cidades_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  uf INT NOT NULL,
  cod_mun VARCHAR(7) NOT NULL,
  nome_mun VARCHAR(60) NULL,
  cod_distr VARCHAR(9) NULL,
  nome_distr VARCHAR(60) NULL,
  KEY ix_cidades_mun (uf, nome_mun),
  KEY ix_cidades_distr (uf, nome_distr)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE cfop (
  cfop_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  codigo VARCHAR(5) NOT NULL,
  descricao VARCHAR(255) NULL,
  aplicacao VARCHAR(1000) NULL,
  operacao_nota CHAR(1) NULL,
  apagado CHAR(1) NOT NULL DEFAULT 'N',
  KEY ix_cfop_codigo (codigo)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE series (
  series_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  serie VARCHAR(3) NULL,
  numnota INT NOT NULL DEFAULT 0,
  modelo VARCHAR(2) NULL,
  operacao_nota CHAR(1) NULL,
  utilizar_nfe CHAR(1) NULL,
  seriecompartilha_id INT NULL,
  cfop_id INT NULL,
  calc_subst_trib CHAR(1) NULL,
  st_pmc CHAR(1) NULL,
  cst VARCHAR(3) NULL,
  cst_pis VARCHAR(2) NULL,
  cst_cofins VARCHAR(2) NULL,
  lojas_leram VARCHAR(100) NULL,
  apagado CHAR(1) NOT NULL DEFAULT 'N',
  KEY ix_series_operacao (operacao_nota)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE operacoes_fiscais (
  operacoes_fiscais_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  descricao VARCHAR(60) NULL,
  natureza_oper VARCHAR(60) NULL,
  tipo CHAR(1) NULL,
  trib_icms CHAR(1) NULL,
  trib_icms_st CHAR(1) NULL,
  valor_nao_tributado CHAR(1) NULL,
  obs_fiscal VARCHAR(255) NULL,
  cst_pis VARCHAR(2) NULL,
  cst_cofins VARCHAR(2) NULL,
  cfop_id_dentro INT NULL,
  cfop_id_fora INT NULL,
  cst VARCHAR(3) NULL,
  csosn VARCHAR(3) NULL,
  bens_ativo CHAR(1) NULL,
  emissao_propria CHAR(1) NULL,
  trib_pis CHAR(1) NULL,
  trib_cofins CHAR(1) NULL,
  tipo_dest CHAR(1) NULL,
  tipo_preco CHAR(1) NULL,
  remessa_conserto CHAR(1) NULL,
  oper_fora_estado CHAR(1) NULL,
  apagado CHAR(1) NOT NULL DEFAULT 'N'
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE operacoes_fiscais_det (
  operacoes_fiscais_det_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  operacoes_fiscais_id INT NOT NULL,
  cst VARCHAR(3) NULL,
  csosn VARCHAR(3) NULL,
  cfop_id_dentro INT NULL,
  cfop_id_fora INT NULL,
  apagado CHAR(1) NOT NULL DEFAULT 'N',
  KEY ix_operacoes_fiscais_det_operacao (operacoes_fiscais_id)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- The operation a branch fixes per kind of document (the ordinal of TTipoNota).
CREATE TABLE operacoes_fiscais_fixas (
  filial_id INT NOT NULL,
  operacao_interna_id INT NOT NULL,
  operacoes_fiscais_id INT NOT NULL,
  apagado CHAR(1) NOT NULL DEFAULT 'N',
  PRIMARY KEY (filial_id, operacao_interna_id)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE filial (
  filial_id INT NOT NULL PRIMARY KEY,
  vender_lotes_recentes CHAR(1) NULL,
  vender_lotes_recentes_cont CHAR(1) NULL,
  lote_manualmente CHAR(1) NULL,
  lote_manualmente_cont CHAR(1) NULL,
  nome VARCHAR(60) NULL,
  ender VARCHAR(60) NULL,
  numero INT NULL,
  bairro VARCHAR(40) NULL,
  cidade VARCHAR(40) NULL,
  uf CHAR(2) NULL,
  cep VARCHAR(9) NULL,
  cgc VARCHAR(18) NULL,
  inscr VARCHAR(20) NULL,
  telefone VARCHAR(20) NULL,
  fax VARCHAR(20) NULL,
  cidade_id INT NOT NULL DEFAULT 0,
  nfe_tp_amb INT NULL,
  versao_nfe VARCHAR(5) NULL,
  nfe_amb_conting CHAR(1) NULL,
  aguardar_ret_nfe CHAR(1) NULL,
  cod_regime_tribut VARCHAR(2) NULL,
  aliq_pis DECIMAL(15,4) NULL,
  aliq_cofins DECIMAL(15,4) NULL,
  imp_transf VARCHAR(2) NULL,
  tempo_aguardar_ret_nfe INT NULL,
  imprimir_pmc_danfe CHAR(1) NULL,
  tipo_danfe INT NULL,
  inscr_municipal VARCHAR(20) NULL,
  ind_perfil CHAR(1) NULL,
  reduz VARCHAR(20) NULL,
  nome_cont VARCHAR(60) NULL,
  cpf_cont VARCHAR(14) NULL,
  crc_cont VARCHAR(20) NULL,
  cnpj_cont VARCHAR(18) NULL,
  cep_cont VARCHAR(9) NULL,
  ender_cont VARCHAR(60) NULL,
  numero_cont INT NULL,
  bairro_cont VARCHAR(40) NULL,
  telefone_cont VARCHAR(20) NULL,
  fax_cont VARCHAR(20) NULL,
  email_cont VARCHAR(80) NULL,
  cidade_cont VARCHAR(40) NULL,
  uf_cont CHAR(2) NULL,
  cidade_cont_id INT NOT NULL DEFAULT 0,
  tipo_filial VARCHAR(2) NULL,
  codigo_ims INT NULL,
  codigo_closeup VARCHAR(20) NULL,
  email_nfe VARCHAR(80) NULL,
  host_email_nfe VARCHAR(80) NULL,
  senha_email_nfe VARCHAR(100) NULL,
  porta_email_nfe INT NULL,
  utiliza_ssl_tls CHAR(1) NULL,
  escritorio CHAR(1) NULL,
  cod_inc_trib INT NULL,
  ind_apro_cred INT NULL,
  ind_reg_cum INT NULL,
  financeiro CHAR(1) NULL,
  relreceberunificado CHAR(1) NULL,
  tipo_receber VARCHAR(20) NULL,
  ext_juros CHAR(1) NULL,
  salto INT NULL,
  viasrecibo INT NULL,
  imp_recibo VARCHAR(20) NULL,
  psi_nomest VARCHAR(60) NULL,
  frase_nfe VARCHAR(255) NULL,
  imp_danfe_alfabetica CHAR(1) NULL,
  lojas_leram VARCHAR(100) NULL,
  apagado CHAR(1) NOT NULL DEFAULT 'N'
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE filial_config_fiscais (
  filial_id INT NOT NULL PRIMARY KEY,
  num_nota_homolog INT NULL,
  habilitar_manif_dest CHAR(1) NULL,
  nfe_nome_filial INT NULL,
  lojas_leram VARCHAR(100) NULL,
  apagado CHAR(1) NOT NULL DEFAULT 'N'
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE filial_config_nfe (
  filial_id INT NOT NULL PRIMARY KEY,
  ambiente_nfe INT NULL,
  num_nota_homolog INT NULL,
  versao_nfe VARCHAR(5) NULL,
  tipo_danfe INT NULL,
  aguardar_ret_nfe CHAR(1) NULL,
  imprimir_pmc_danfe CHAR(1) NULL,
  contingencia_scan CHAR(1) NULL,
  contingencia_svc CHAR(1) NULL,
  tempo_aguardar_ret_nfe INT NULL,
  frase_nfe VARCHAR(255) NULL,
  habilitar_manif_dest CHAR(1) NULL,
  tipo_nome_filial INT NULL,
  qtd_dias_aviso_venc_certif INT NULL,
  enviar_nfe_modo_sincrono CHAR(1) NULL,
  imp_danfe_alfabetica CHAR(1) NULL,
  ident_contador CHAR(1) NULL,
  enviar_cest CHAR(1) NULL,
  bloq_vnd_cnpj_rem_dest_igual CHAR(1) NULL,
  lojas_leram VARCHAR(100) NULL,
  apagado CHAR(1) NOT NULL DEFAULT 'N'
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE filial_config_nfce (
  filial_id INT NOT NULL PRIMARY KEY,
  uf_perm_danfe_por_msg_eletr CHAR(1) NULL,
  uf_perm_danfe_sem_det_venda CHAR(1) NULL,
  opcoes_impressao_danfe INT NULL,
  visualizar_danfe CHAR(1) NULL,
  permite_emis_nfce_conjugada CHAR(1) NULL,
  valor_maximo_nfce_sem_id_cons DECIMAL(15,4) NULL,
  valor_maximo_nfce DECIMAL(15,4) NULL,
  uf_exige_env_forma_pagamento CHAR(1) NULL,
  ident_ambiente INT NULL,
  ident_csc INT NULL,
  csc VARCHAR(64) NULL,
  ident_csc_homolog INT NULL,
  csc_homolog VARCHAR(64) NULL,
  senha_contingencia VARCHAR(100) NULL,
  validacao_venda_balcao CHAR(1) NULL,
  quantidade_dias_notificacao INT NULL,
  caminho_copia_seguranca VARCHAR(255) NULL,
  frase_seguranca VARCHAR(100) NULL,
  conting_por_tempo_limite CHAR(1) NULL,
  segundos_limite_conting INT NULL,
  restaurar_online_automatic CHAR(1) NULL,
  minutos_restaurar_online INT NULL,
  reimpressao_vinculado CHAR(1) NULL,
  uf_aceita_csosn400 CHAR(1) NULL,
  uf_aceita_csosn900 CHAR(1) NULL,
  imp_desconto_nfce CHAR(1) NULL,
  lojas_leram VARCHAR(100) NULL,
  apagado CHAR(1) NOT NULL DEFAULT 'N'
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- The branch's A1 certificate: the PKCS#12 file in Base64, its password
-- scrambled with Embaralhar.
CREATE TABLE filial_cert (
  filial_id INT NOT NULL PRIMARY KEY,
  cert_base64 MEDIUMTEXT NULL,
  cert_pw VARCHAR(200) NULL,
  cert_validade DATE NULL,
  cert_nome_arquivo VARCHAR(255) NULL,
  cert_cadastro DATETIME NULL,
  lojas_leram VARCHAR(100) NULL,
  apagado CHAR(1) NOT NULL DEFAULT 'N'
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE sat (
  sat_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  numero_serie VARCHAR(20) NULL,
  descricao VARCHAR(60) NULL,
  apagado CHAR(1) NOT NULL DEFAULT 'N'
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE caixa (
  filial_id INT NOT NULL,
  caixa_id INT NOT NULL,
  impressora_id INT NULL,
  sat_id INT NULL,
  emissor_nfce INT NULL,
  serial_hd VARCHAR(60) NULL,
  lojas_leram VARCHAR(100) NULL,
  apagado CHAR(1) NOT NULL DEFAULT 'N',
  PRIMARY KEY (filial_id, caixa_id)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
-- Customer companies with a purchase agreement, and the card operators
-- whose layout names the kind of agreement.
CREATE TABLE operadoras (
  operadoras_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nome VARCHAR(60) NULL,
  layout VARCHAR(40) NULL,
  apagado CHAR(1) NOT NULL DEFAULT 'N'
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

CREATE TABLE empresa (
  empresa_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nome VARCHAR(60) NULL,
  razao VARCHAR(60) NULL,
  endereco VARCHAR(60) NULL,
  numero INT NULL,
  cidade VARCHAR(40) NULL,
  bairro VARCHAR(40) NULL,
  cep VARCHAR(9) NULL,
  estado CHAR(2) NULL,
  inscr VARCHAR(20) NULL,
  cgc VARCHAR(18) NULL,
  telef VARCHAR(20) NULL,
  fax VARCHAR(20) NULL,
  contato VARCHAR(60) NULL,
  email VARCHAR(80) NULL,
  cpf VARCHAR(14) NULL,
  cidade_id INT NOT NULL DEFAULT 0,
  desc_empr DECIMAL(15,4) NULL,
  multa DECIMAL(15,4) NULL,
  jurosdia DECIMAL(15,4) NULL,
  percpgtomin DECIMAL(15,4) NULL,
  pagar_vista DECIMAL(15,4) NULL,
  pagar_vistasemrec DECIMAL(15,4) NULL,
  diasjur INT NULL,
  fechamento INT NULL,
  dias_limite INT NULL,
  receb INT NULL,
  vias INT NULL,
  seq_ean8 INT NULL,
  operadoras_id INT NULL,
  codempadm INT NULL,
  dias_venc INT NULL,
  instr01 VARCHAR(100) NULL,
  instr02 VARCHAR(100) NULL,
  cupom_receita VARCHAR(255) NULL,
  cupom_semrec VARCHAR(255) NULL,
  msg_cupom VARCHAR(255) NULL,
  diautil CHAR(1) NULL,
  ctrvencto CHAR(1) NULL,
  fidelidade2 CHAR(1) NULL,
  vale_dinheiro CHAR(1) NULL,
  cupomfisc CHAR(1) NULL,
  cadclivenda CHAR(1) NULL,
  ean8 CHAR(1) NULL,
  empresanet_lib CHAR(1) NULL,
  baixar_apenas_ult_periodo CHAR(1) NULL,
  crediario CHAR(1) NULL,
  baixa_fechamento CHAR(1) NULL,
  pedesenha CHAR(1) NULL,
  impdadoscliente CHAR(1) NULL,
  cartao CHAR(1) NULL,
  tipo_limite_mes CHAR(1) NULL,
  status CHAR(1) NULL,
  rodape_fiscal CHAR(1) NULL,
  utiliza_cod_imp CHAR(1) NULL,
  lojas_leram VARCHAR(100) NULL,
  apagado CHAR(1) NOT NULL DEFAULT 'N'
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
-- End of registers and branch configuration.
-- ---------------------------------------------------------------------------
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
  KEY nota_fiscal_emissao (filial_id, modelo, data_emissao),
  KEY nota_fiscal_saida (filial_id, modelo, data_saida_entrada)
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

-- Open contingency periods: the newest unfinished one dates a model-55
-- document's contingency (the XML generator reads it too).
CREATE TABLE nfe_periodo_conting (
  nfe_periodo_conting_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  filial_id INT NULL,
  inicio DATETIME NOT NULL,
  fim DATETIME NULL,
  finalizado CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N',
  lojas_leram VARCHAR(100) CHARACTER SET latin1 NULL,
  KEY nfe_periodo_conting_aberto (finalizado, inicio)
) ENGINE=InnoDB;

-- ---------------------------------------------------------------------------
-- NFC-e XML generator.
-- The branch's numbering row for SCAN contingency: the generator gives a
-- failed first generation's number back to it.
CREATE TABLE nfe_conting (
  filial_id INT NOT NULL PRIMARY KEY,
  ultimo_numero INT NOT NULL DEFAULT 0,
  lojas_leram VARCHAR(100) NULL,
  apagado CHAR(1) NOT NULL DEFAULT 'N'
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
-- End of the NFC-e XML generator.
-- ---------------------------------------------------------------------------
-- ---------------------------------------------------------------------------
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

CREATE TABLE nota_fiscal_item (
  nota_fiscal_item_id INT NOT NULL,
  nota_fiscal_id INT NOT NULL,
  filial_id INT NOT NULL,
  produto_id INT NULL,
  cod_produto VARCHAR(20) CHARACTER SET latin1 NULL,
  st VARCHAR(3) CHARACTER SET latin1 NULL,
  csosn VARCHAR(3) CHARACTER SET latin1 NULL,
  origem VARCHAR(1) CHARACTER SET latin1 NULL,
  unid VARCHAR(6) CHARACTER SET latin1 NULL,
  quant INT NULL,
  valor_unit DECIMAL(15,4) NULL,
  valor_total DECIMAL(15,4) NULL,
  aliq_icms DECIMAL(15,4) NULL,
  desc_val DECIMAL(15,4) NULL,
  desc_per1 DECIMAL(15,4) NULL,
  desc_per2 DECIMAL(15,4) NULL,
  base_calc_icms DECIMAL(15,4) NULL,
  base_calc_icms_sub DECIMAL(15,4) NULL,
  repasse DECIMAL(15,4) NULL,
  substituicao_tributaria DECIMAL(15,4) NULL,
  iva DECIMAL(15,4) NULL,
  cfop VARCHAR(10) CHARACTER SET latin1 NULL,
  aliq_icms_sub DECIMAL(15,4) NULL,
  valor_icms DECIMAL(15,4) NULL,
  valor_icms_sub DECIMAL(15,4) NULL,
  valor_ipi DECIMAL(15,4) NULL,
  perc_reducao_icms DECIMAL(15,4) NULL,
  perc_reducao_icms_st DECIMAL(15,4) NULL,
  perc_desc DECIMAL(15,4) NULL,
  aliq_ipi DECIMAL(15,4) NULL,
  cstcofins VARCHAR(2) CHARACTER SET latin1 NULL,
  base_calc_cofins DECIMAL(15,4) NULL,
  aliq_cofins DECIMAL(15,4) NULL,
  valor_cofins DECIMAL(15,4) NULL,
  cstpis VARCHAR(2) CHARACTER SET latin1 NULL,
  base_calc_pis DECIMAL(15,4) NULL,
  aliq_pis DECIMAL(15,4) NULL,
  valor_pis DECIMAL(15,4) NULL,
  ncm VARCHAR(10) CHARACTER SET latin1 NULL,
  base_calc_icms_sub_ret DECIMAL(15,4) NULL,
  valor_icms_sub_ret DECIMAL(15,4) NULL,
  descricao VARCHAR(120) CHARACTER SET latin1 NULL,
  gtin14 VARCHAR(14) CHARACTER SET latin1 NULL,
  valor_frete DECIMAL(15,4) NULL,
  valor_seguro DECIMAL(15,4) NULL,
  valor_outras DECIMAL(15,4) NULL,
  num_item INT NULL,
  tot_trib DECIMAL(15,4) NULL,
  perc_aplic_calc_credito DECIMAL(15,4) NULL,
  valor_cred_icms DECIMAL(15,4) NULL,
  perc_devolucao DECIMAL(15,4) NULL,
  base_calc_issqn DECIMAL(15,4) NULL,
  aliq_issqn DECIMAL(15,4) NULL,
  valor_issqn DECIMAL(15,4) NULL,
  cod_lista_servicos_issqn VARCHAR(10) CHARACTER SET latin1 NULL,
  cod_trib_municipio_issqn VARCHAR(20) CHARACTER SET latin1 NULL,
  ind_exigibilidade_issqn INT NULL,
  ind_inc_fiscal_issqn CHAR(1) CHARACTER SET latin1 NULL,
  cest VARCHAR(10) CHARACTER SET latin1 NULL,
  deducao_issqn DECIMAL(15,4) NULL,
  servico CHAR(1) CHARACTER SET latin1 NULL,
  apagado CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N',
  PRIMARY KEY (nota_fiscal_item_id, filial_id),
  KEY nota_fiscal_item_nota (nota_fiscal_id, filial_id)
) ENGINE=InnoDB;

CREATE TABLE nota_fiscal_item_lote (
  nota_fiscal_item_lote_id INT NOT NULL,
  nota_fiscal_item_id INT NOT NULL,
  nota_fiscal_id INT NOT NULL,
  filial_id INT NOT NULL,
  lote_novo_id INT NULL,
  qtde INT NULL,
  apagado CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N',
  PRIMARY KEY (nota_fiscal_item_lote_id, filial_id),
  KEY nota_fiscal_item_lote_nota (nota_fiscal_id, filial_id, nota_fiscal_item_id)
) ENGINE=InnoDB;

CREATE TABLE lote_novo (
  lote_novo_id INT NOT NULL,
  fillogica_id INT NOT NULL,
  produto_id INT NULL,
  lote VARCHAR(30) CHARACTER SET latin1 NULL,
  validade DATE NULL,
  fabricacao DATE NULL,
  estoque INT NULL,
  dtalteracao DATETIME NULL,
  apagado CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N',
  PRIMARY KEY (lote_novo_id, fillogica_id)
) ENGINE=InnoDB;

CREATE TABLE nota_fiscal_local_entrega (
  nota_fiscal_id INT NOT NULL,
  filial_id INT NOT NULL,
  logradouro VARCHAR(60) CHARACTER SET latin1 NULL,
  numero VARCHAR(10) CHARACTER SET latin1 NULL,
  complemento VARCHAR(60) CHARACTER SET latin1 NULL,
  bairro VARCHAR(60) CHARACTER SET latin1 NULL,
  cod_municipio_ibge VARCHAR(7) CHARACTER SET latin1 NULL,
  municipio VARCHAR(60) CHARACTER SET latin1 NULL,
  UF VARCHAR(2) CHARACTER SET latin1 NULL,
  apagado CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N',
  KEY nota_fiscal_local_entrega_nota (nota_fiscal_id, filial_id)
) ENGINE=InnoDB;

CREATE TABLE clientes (
  clientes_id INT NOT NULL PRIMARY KEY,
  nome VARCHAR(60) CHARACTER SET latin1 NULL,
  fis_jur CHAR(1) CHARACTER SET latin1 NULL,
  cpf VARCHAR(14) CHARACTER SET latin1 NULL,
  cgc VARCHAR(18) CHARACTER SET latin1 NULL,
  inscr VARCHAR(20) CHARACTER SET latin1 NULL,
  id_estrangeiro VARCHAR(20) CHARACTER SET latin1 NULL,
  endereco VARCHAR(60) CHARACTER SET latin1 NULL,
  numero1 INT NULL,
  complemento VARCHAR(60) CHARACTER SET latin1 NULL,
  bairro VARCHAR(60) CHARACTER SET latin1 NULL,
  cidade VARCHAR(60) CHARACTER SET latin1 NULL,
  cep VARCHAR(9) CHARACTER SET latin1 NULL,
  uf VARCHAR(2) CHARACTER SET latin1 NULL,
  cidade_id INT NULL,
  telefone1 VARCHAR(20) CHARACTER SET latin1 NULL,
  email VARCHAR(100) CHARACTER SET latin1 NULL,
  tipo_cliente VARCHAR(2) CHARACTER SET latin1 NULL,
  status CHAR(1) CHARACTER SET latin1 NULL,
  produtor_rural CHAR(1) CHARACTER SET latin1 NULL,
  tipo_contribuinte_icms INT NULL,
  apagado CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N',
  lojas_leram VARCHAR(100) CHARACTER SET latin1 NULL
) ENGINE=InnoDB;

CREATE TABLE serie_st_cfop (
  serie_st_cfop_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  serie_id INT NOT NULL,
  st VARCHAR(3) CHARACTER SET latin1 NOT NULL,
  cfop VARCHAR(10) CHARACTER SET latin1 NULL,
  apagado CHAR(1) CHARACTER SET latin1 NOT NULL DEFAULT 'N',
  KEY serie_st_cfop_serie (serie_id, st)
) ENGINE=InnoDB;

CREATE TABLE cfop_configuracao (
  cfop_configuracao_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  sittr VARCHAR(2) CHARACTER SET latin1 NOT NULL,
  operacao VARCHAR(30) CHARACTER SET latin1 NOT NULL,
  E_S CHAR(1) CHARACTER SET latin1 NOT NULL,
  cfop_dentro_estado VARCHAR(10) CHARACTER SET latin1 NULL,
  cfop_fora_estado VARCHAR(10) CHARACTER SET latin1 NULL,
  KEY cfop_configuracao_busca (sittr, operacao, E_S)
) ENGINE=InnoDB;

-- The sale limits of a branch's consumer sales.
ALTER TABLE filial_config_fiscais
  ADD COLUMN val_max_nfce_cons_identif DECIMAL(15,2) NULL,
  ADD COLUMN val_max_cons_nfce_nao_identif DECIMAL(15,2) NULL;

-- Fields printed on a series' documents; the footer ("Rodapé") ones feed
-- the additional data of a document.
CREATE TABLE camposnf (
  camposnf_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  series_id INT NOT NULL,
  campo VARCHAR(60) NULL,
  constante VARCHAR(255) NULL,
  local VARCHAR(20) NULL,
  linha INT NULL,
  coluna INT NULL,
  apagado CHAR(1) NOT NULL DEFAULT 'N',
  KEY camposnf_serie (series_id, local, campo)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Tax-substitution settings per state: of one product, or of a product
-- group and medicine list letter.
CREATE TABLE substituicao_tributaria (
  substituicao_tributaria_id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  produto_id INT NULL,
  grupo_id INT NULL,
  uf VARCHAR(2) NULL,
  lista CHAR(1) NULL,
  perc_icms DECIMAL(15,4) NULL,
  perc_icms_subs DECIMAL(15,4) NULL,
  perc_iva DECIMAL(15,4) NULL,
  perc_reducao DECIMAL(15,4) NULL,
  perc_reducao_st DECIMAL(15,4) NULL,
  apagado CHAR(1) NOT NULL DEFAULT 'N',
  KEY substituicao_tributaria_produto (produto_id, uf),
  KEY substituicao_tributaria_grupo (grupo_id, uf, lista)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Whether a state frames every product in tax substitution.
CREATE TABLE enquadra_st_total (
  uf VARCHAR(2) NOT NULL PRIMARY KEY,
  enquadra_st CHAR(1) NULL,
  apagado CHAR(1) NOT NULL DEFAULT 'N'
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

ALTER TABLE filial_config_fiscais ADD COLUMN produtos_enquadrados_st CHAR(1) NULL;
