-- Demo data of the local default setup (scripts/run.sh): one installation
-- of branch 1.
INSERT INTO identificacao_servidor (filial_id, descricao) VALUES (1, 'Loja matriz (demonstração)');

-- ---------------------------------------------------------------------------
-- Registers and branches of the demo chain "Farmácias Zel": head office 1 and
-- office 2 in Curitiba (PR), store 3 in São Paulo (SP, a state that observed
-- daylight saving) and store 4 in Salvador (BA, which did not). The stores'
-- A1 certificates are made by scripts/run.sh on first use (filial_cert).
SET NAMES utf8mb4;

INSERT INTO nfe_util_uf_ws (uf, ws_emissao_nfe, ws_emissao_nfce, ws_emissao_manif_dest,
  ws_emissao_cce, ws_contingencia_scan, ws_contingencia_svc, ws_inutilizacao_numero_nfe,
  site_qrcode_nfce_producao, site_qrcode_nfce_homologacao,
  site_urlchave_nfce_producao, site_urlchave_nfce_homologacao, apagado) VALUES
 ('SP', 'SP', 'SP', 'AN', 'SP', 'SCAN', 'SVC-AN', 'SP',
  'https://www.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx',
  'https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx',
  'https://www.nfce.fazenda.sp.gov.br/consulta',
  'https://www.homologacao.nfce.fazenda.sp.gov.br/consulta',
  'N'),
 ('BA', 'BA', 'BA', 'AN', 'BA', 'SCAN', 'SVC-RS', 'BA',
  'http://nfe.sefaz.ba.gov.br/servicos/nfce/modulos/geral/NFCEC_consulta_chave_acesso.aspx',
  'http://hnfe.sefaz.ba.gov.br/servicos/nfce/modulos/geral/NFCEC_consulta_chave_acesso.aspx',
  'http://www.sefaz.ba.gov.br/nfce/consulta',
  'http://hinternet.sefaz.ba.gov.br/nfce/consulta',
  'N'),
 ('PR', 'PR', 'PR', 'AN', 'PR', 'SCAN', 'SVC-RS', 'PR',
  'http://www.fazenda.pr.gov.br/nfce/qrcode',
  'http://www.fazenda.pr.gov.br/nfce/qrcode',
  'http://www.fazenda.pr.gov.br/nfce/consulta',
  'http://www.fazenda.pr.gov.br/nfce/consulta',
  'N');

INSERT INTO cidade (cidade_id, nome_cidade, cod_cidade_ibge, uf) VALUES
 (1, 'Curitiba', '4106902', 'PR'),
 (2, 'São Paulo', '3550308', 'SP'),
 (3, 'Salvador', '2927408', 'BA'),
 (4, 'Paranaguá', '4118204', 'PR'),
 (5, 'Londrina', '4113700', 'PR'),
 (6, 'Campinas', '3509502', 'SP'),
 (7, 'São José dos Campos', '3549904', 'SP'),
 (8, 'Ribeirão Preto', '3543402', 'SP'),
 (9, 'Feira de Santana', '2910800', 'BA'),
 (10, 'Vitória da Conquista', '2933307', 'BA');

INSERT INTO cidades (uf, cod_mun, nome_mun, cod_distr, nome_distr) VALUES
 (41, '4106902', 'Curitiba', '410690205', 'Curitiba'),
 (35, '3550308', 'Sao Paulo', '355030805', 'Sao Paulo'),
 (29, '2927408', 'Salvador', '292740805', 'Salvador'),
 (41, '4118204', 'Paranagua', '411820405', 'Paranagua'),
 (41, '4113700', 'Londrina', '411370005', 'Londrina'),
 (35, '3509502', 'Campinas', '350950205', 'Campinas'),
 (35, '3509502', 'Campinas', '350950210', 'Barao Geraldo'),
 (35, '3549904', 'Sao Jose dos Campos', '354990405', 'Sao Jose dos Campos'),
 (35, '3543402', 'Ribeirao Preto', '354340205', 'Ribeirao Preto'),
 (29, '2910800', 'Feira de Santana', '291080005', 'Feira de Santana'),
 (29, '2910800', 'Feira de Santana', '291080030', 'Humildes'),
 (29, '2933307', 'Vitoria da Conquista', '293330705', 'Vitoria da Conquista');

INSERT INTO enderecos (cep, logradouro, bairro, cidade_id) VALUES
 ('80020-310', 'Rua XV de Novembro', 'Centro', 1),
 ('01310-200', 'Avenida Paulista', 'Bela Vista', 2),
 ('40020-000', 'Avenida Sete de Setembro', 'Centro', 3);

INSERT INTO cfop (cfop_id, codigo, descricao, aplicacao, operacao_nota) VALUES
 (1, '5.102', 'Venda de mercadoria adquirida ou recebida de terceiros', 'Vendas no Estado', 'S'),
 (2, '6.102', 'Venda de mercadoria adquirida ou recebida de terceiros', 'Vendas fora do Estado', 'S'),
 (3, '5.405', 'Venda de mercadoria com ST, contribuinte substituído', 'Vendas com ST', 'S'),
 (4, '5.929', 'Lançamento relativo a operação registrada em ECF', 'Cupom fiscal', 'S'),
 (5, '5.918', 'Devolução de mercadoria recebida em consignação', 'Consignação', 'S');

INSERT INTO series (series_id, serie, numnota, modelo, operacao_nota, utilizar_nfe,
  seriecompartilha_id, cfop_id, calc_subst_trib, st_pmc, cst, cst_pis, cst_cofins) VALUES
 (1, '1', 1500, '65', 'F', 'S', NULL, 1, 'N', 'N', '060', '04', '04'),
 (2, '1', 320, '55', 'V', 'S', NULL, 1, 'S', 'N', '000', '01', '01'),
 (3, '2', 0, '55', 'E', 'S', 2, 1, 'N', 'N', '000', '01', '01');

INSERT INTO operacoes_fiscais (operacoes_fiscais_id, descricao, natureza_oper, tipo, trib_icms,
  trib_icms_st, valor_nao_tributado, obs_fiscal, cst_pis, cst_cofins, cfop_id_dentro,
  cfop_id_fora, cst, csosn, bens_ativo, emissao_propria, trib_pis, trib_cofins, tipo_dest,
  tipo_preco, remessa_conserto, oper_fora_estado) VALUES
 (1, 'Venda a consumidor final', 'Venda de mercadoria', 'S', 'S', 'N', 'O',
  'ICMS recolhido anteriormente por substituição tributária', '04', '04', 3, 2, '060', '500',
  'N', 'S', 'S', 'S', 'C', '1', 'N', 'N'),
 (2, 'Venda', 'Venda de mercadoria', 'S', 'S', 'N', 'I', '', '01', '01', 1, 2, '000', '102',
  'N', 'S', 'S', 'S', 'C', '1', 'N', 'N');

INSERT INTO operacoes_fiscais_det (operacoes_fiscais_id, cst, csosn, cfop_id_dentro, cfop_id_fora)
VALUES (1, '060', '', 3, 2), (1, '000', '', 1, 2), (2, '000', '102', 1, 2);

-- Consumer sales (internal operation 15) of the stores use operation 1.
INSERT INTO operacoes_fiscais_fixas (filial_id, operacao_interna_id, operacoes_fiscais_id) VALUES
 (3, 15, 1), (4, 15, 1);

INSERT INTO filial (filial_id, nome, ender, numero, bairro, cidade, uf, cep, cgc, inscr,
  telefone, cidade_id, nfe_tp_amb, versao_nfe, nfe_amb_conting, aguardar_ret_nfe,
  cod_regime_tribut, aliq_pis, aliq_cofins, imp_transf, tempo_aguardar_ret_nfe,
  imprimir_pmc_danfe, tipo_danfe, ind_perfil, reduz, nome_cont, cpf_cont, crc_cont,
  email_cont, cidade_cont, uf_cont, cidade_cont_id, tipo_filial, escritorio, cod_inc_trib,
  ind_apro_cred, ind_reg_cum, financeiro, relreceberunificado, tipo_receber, ext_juros,
  viasrecibo, psi_nomest, frase_nfe, imp_danfe_alfabetica) VALUES
 (1, 'Farmácias Zel - Matriz', 'Rua XV de Novembro', 700, 'Centro', 'Curitiba', 'PR',
  '80020-310', '12.345.678/0001-95', '9012345678', '(41) 3222-1000', 1, 2, '3', 'N', 'S',
  'LP', 1.6500, 7.6000, 'S', 15, 'S', 1, 'A', 'Matriz', 'Contábil Araucária Ltda',
  '12345678909', 'PR-045678/O-1', 'contato@contabilaraucaria.com.br', 'Curitiba', 'PR', 1,
  'CD', 'N', 1, 1, 1, 'S', 'S', 'POR CLIENTE', 'S', 1,
  'Farmácias Zel Comércio de Medicamentos Ltda', 'Obrigado pela preferência!', 'N'),
 (2, 'Farmácias Zel - Escritório', 'Rua XV de Novembro', 700, 'Centro', 'Curitiba', 'PR',
  '80020-310', '12.345.678/0002-76', '9012345679', '(41) 3222-1001', 1, 2, '3', 'N', 'S',
  'LP', 1.6500, 7.6000, 'N', 15, 'N', 1, 'A', 'Escritório', NULL, NULL, NULL, NULL, NULL,
  NULL, 0, NULL, 'S', 1, 1, 1, 'S', 'N', NULL, 'N', 1,
  'Farmácias Zel Comércio de Medicamentos Ltda', NULL, 'N'),
 -- Stored without cidade_id: the branch loader finds the city by name and repairs the row.
 (3, 'Farmácias Zel - Paulista', 'Avenida Paulista', 1578, 'Bela Vista', 'São Paulo', 'SP',
  '01310-200', '12.345.678/0003-57', '110042490114', '(11) 3333-4444', 0, 2, '3', 'N', 'S',
  'LP', 1.6500, 7.6000, 'S', 15, 'S', 1, 'B', 'Paulista', NULL, NULL, NULL, NULL, NULL,
  NULL, 0, NULL, 'N', 1, 1, 1, 'N', NULL, NULL, 'N', 2,
  'Farmácias Zel Comércio de Medicamentos Ltda', 'Volte sempre!', 'N'),
 (4, 'Farmácias Zel - Sete de Setembro', 'Avenida Sete de Setembro', 1200, 'Centro',
  'Salvador', 'BA', '40020-000', '12.345.678/0004-38', '123456789', '(71) 3444-5555', 3, 2,
  '3', 'N', 'S', 'SN', 0.6500, 3.0000, 'NF', 15, 'N', 1, 'C', 'Sete', NULL, NULL, NULL, NULL,
  NULL, NULL, 0, NULL, 'N', 2, 1, 1, 'N', NULL, NULL, 'N', 1,
  'Farmácias Zel Comércio de Medicamentos Ltda', NULL, 'N');

INSERT INTO filial_config_fiscais (filial_id, num_nota_homolog, habilitar_manif_dest,
  nfe_nome_filial) VALUES (1, 1, 'S', 1), (2, 1, 'N', 1);

-- The stores have their NF-e configuration; head office and office get theirs
-- built from the older columns on first use.
INSERT INTO filial_config_nfe (filial_id, ambiente_nfe, num_nota_homolog, versao_nfe,
  tipo_danfe, aguardar_ret_nfe, imprimir_pmc_danfe, contingencia_scan, contingencia_svc,
  tempo_aguardar_ret_nfe, frase_nfe, habilitar_manif_dest, tipo_nome_filial,
  qtd_dias_aviso_venc_certif, enviar_nfe_modo_sincrono, imp_danfe_alfabetica, ident_contador,
  enviar_cest, bloq_vnd_cnpj_rem_dest_igual) VALUES
 (3, 2, 1, '3.10', 1, 'S', 'S', 'N', 'N', 15, 'Volte sempre!', 'N', 1, 30, 'S', 'N', 'N', 'S',
  'N'),
 (4, 2, 1, '3.10', 1, 'S', 'N', 'N', 'N', 15, NULL, 'N', 1, 30, 'S', 'N', 'N', 'S', 'N');

-- Homologation CSC pairs of the stores (demo tokens); contingency passwords
-- are left empty (they are stored scrambled).
INSERT INTO filial_config_nfce (filial_id, uf_perm_danfe_por_msg_eletr,
  uf_perm_danfe_sem_det_venda, opcoes_impressao_danfe, visualizar_danfe,
  permite_emis_nfce_conjugada, valor_maximo_nfce_sem_id_cons, valor_maximo_nfce,
  uf_exige_env_forma_pagamento, ident_ambiente, ident_csc, csc, ident_csc_homolog,
  csc_homolog, validacao_venda_balcao, quantidade_dias_notificacao, caminho_copia_seguranca,
  frase_seguranca, conting_por_tempo_limite, segundos_limite_conting,
  restaurar_online_automatic, minutos_restaurar_online, reimpressao_vinculado,
  uf_aceita_csosn400, uf_aceita_csosn900, imp_desconto_nfce) VALUES
 (3, 'S', 'N', 1, 'S', 'N', 10000.0000, 200000.0000, 'S', 2, 1,
  'DEMO0SP0PRODUCAO0CSC0000000000000000', 1, 'DEMO0SP0HOMOLOGACAO0CSC000000000000',
  'B', 30, 'C:NFCe', 'Frase de segurança da loja Paulista', 'S', 15, 'S', 10, 'N', 'N', 'N',
  'S'),
 (4, 'N', 'N', 1, 'S', 'N', 10000.0000, 200000.0000, 'S', 2, 2,
  'DEMO0BA0PRODUCAO0CSC0000000000000000', 2, 'DEMO0BA0HOMOLOGACAO0CSC000000000000',
  'N', 30, 'C:\\NFCe\\Salvador', 'Frase de segurança da loja Sete', 'N', 0, 'N', 0, 'N',
  'S', 'S', 'N');

INSERT INTO sat (sat_id, numero_serie, descricao) VALUES (1, '900004019', 'SAT do balcão (reserva)');

INSERT INTO caixa (filial_id, caixa_id, impressora_id, sat_id, emissor_nfce, serial_hd) VALUES
 (1, 1, 0, NULL, 0, 'MATRIZ-PC01'),
 (3, 1, 1, NULL, 1, 'PAULISTA-CX01'),
 (3, 2, 1, NULL, 1, 'PAULISTA-CX02'),
 (4, 1, 1, NULL, 1, 'SETE-CX01'),
 (4, 2, 0, 1, 0, 'SETE-CX02');
-- End of registers and branches.
-- ---------------------------------------------------------------------------

-- Re-sign demo: NFC-e of today (the window's default period) issued in
-- offline contingency and refused, each a whole sale as the suite stores it
-- (items with their lots, payments with card data, delivery place, the XML
-- of the first emission with the consumer it named), plus one authorised
-- document that must not qualify. scripts/run.sh builds the demo again on
-- the first run of each day, so that "today" stays today.
--   101 (store 3, SP): medicines under ST (CST 060) with lots and a discount,
--       cash and credit card, consumer identified by CPF.
--   102 (store 3, SP): home delivery without identification, a cosmetic taxed
--       at 18% (CST 000, PIS/COFINS 01) and a CST 060 item, debit card
--       without accrediting company.
--   103 (store 3, SP): still carrying the emitter CNPJ the store had before
--       (a new key is due), consumer identified by CNPJ, cash with change.
--   104 (store 3, SP): authorised; not a candidate.
--   105 (store 4, BA, Simples Nacional): CSOSN 102 and 500 items, foreign
--       consumer with a delivery place (neither address group is written),
--       store credit and cash.
-- This installation (branch 1) gets plain NFC-e settings so that start-up
-- completes.
INSERT IGNORE INTO filial_config_nfce (filial_id, apagado) VALUES (1, 'N');

INSERT INTO tipospgto_nfe (tipospgto_nfe_id, cod_meio_pgto, descricao) VALUES
 (1, '01', 'Dinheiro'), (2, '02', 'Cheque'), (3, '03', 'Cartão de Crédito'),
 (4, '04', 'Cartão de Débito'), (5, '05', 'Crédito Loja'), (99, '99', 'Outros');

INSERT INTO cest (cest_id, codigo, apagado) VALUES
 (1, '13.001.00', 'N'), (2, '13.002.00', 'N'), (3, '20.044.00', 'N');

INSERT INTO produto (produto_id, descricao, barras, qt_fr, controla_validade, preco_vnd, sittr,
  unidade, lista, ncm, cstpis, cstcofins, tipo, classe_produto, grupo_id, csosn, gtin14,
  cest_id, apagado) VALUES
 (1001, 'DIPIRONA MONOIDRATADA 500MG 10 COMPRIMIDOS', '7896004703398', 1, 'S', 8.4900, '060',
  'UN', 'N', '3004.90.99', '04', '04', 'P', 'G', 1, '500', '7896004703398', 1, 'N'),
 (1002, 'LOSARTANA POTÁSSICA 50MG 30 COMPRIMIDOS', '7896714205618', 1, 'S', 19.9000, '060',
  'CX', 'P', '3004.90.69', '04', '04', 'P', 'G', 1, '500', '7896714205618', 2, 'N'),
 (1003, 'PROTETOR SOLAR FPS 50 200ML', '7891010604899', 1, 'N', 54.9000, '000', 'UN', 'O',
  '3304.99.90', '01', '01', 'P', NULL, 2, '102', '7891010604899', NULL, 'N'),
 (1004, 'FRALDA INFANTIL TAMANHO G 30 UNIDADES', '7500435141420', 1, 'N', 42.5000, '060', 'PCT',
  'O', '9619.00.00', '04', '04', 'P', NULL, 3, '500', '7500435141420', 3, 'N'),
 (1005, 'ÁGUA OXIGENADA 10 VOLUMES 100ML', '7896090100019', 1, 'N', 3.4500, '060', 'FR', 'O',
  '2847.00.00', '04', '04', 'P', NULL, 2, '500', '7896090100019', NULL, 'N');

INSERT INTO lote_novo (lote_novo_id, fillogica_id, produto_id, lote, validade, fabricacao,
  estoque, dtalteracao) VALUES
 (501, 3, 1001, 'DP2305A', '2028-05-31', '2025-06-01', 40, '2026-01-15 08:00:00'),
 (502, 3, 1002, 'LS1187', '2027-11-30', '2025-12-01', 25, '2026-01-15 08:00:00'),
 (503, 4, 1001, 'DP2311C', '2028-11-30', '2025-12-01', 18, '2026-01-15 08:00:00');

INSERT INTO nota_fiscal (nota_fiscal_id, filial_id, data_emissao, data_saida_entrada, hora_saida,
  entrada_saida, tipo_nota, cfop, num_nota, modelo, serie, cancelada, status_nfe, tipo_emissao,
  cnpj_emit, ambiente_nfe, ind_presenca, tipo_pagto, tipo_danfe, frete_conta, clientes_id,
  data_hora_contingencia, motivo_contingencia, dados_adicionais, apagado) VALUES
  (101, 3, CONCAT(CURDATE(), ' 09:12:00'), CONCAT(CURDATE(), ' 09:12:00'), '09:12:00', 'S', 'F',
   '5.405', 1201, '65', '1', 'N', 'R', 9, '12.345.678/0003-57', 2, 1, '0', 4, '9', 0,
   CONCAT(CURDATE(), ' 08:55:00'), 'Sem comunicação com a SEFAZ (link de internet fora do ar)',
   'Trib aprox R$ 5,10 Federal e R$ 7,52 Estadual. Fonte: IBPT', 'N'),
  (102, 3, CONCAT(CURDATE(), ' 10:40:00'), CONCAT(CURDATE(), ' 10:40:00'), '10:40:00', 'S', 'F',
   '5.102', 1202, '65', '1', 'N', 'R', 9, '12345678000357', 2, 4, '0', 4, '9', 0,
   CONCAT(CURDATE(), ' 08:55:00'), 'Sem comunicação com a SEFAZ (link de internet fora do ar)',
   'Entrega em domicílio.\r\nTrib aprox R$ 12,40 Federal e R$ 17,50 Estadual. Fonte: IBPT', 'N'),
  (103, 3, CONCAT(CURDATE(), ' 11:05:00'), CONCAT(CURDATE(), ' 11:05:00'), '11:05:00', 'S', 'F',
   '5.405', 1203, '65', '1', 'N', 'E', 9, '98765432000198', 2, 1, '0', 4, '9', 0,
   CONCAT(CURDATE(), ' 08:55:00'), 'Sem comunicação com a SEFAZ (link de internet fora do ar)',
   NULL, 'N'),
  (104, 3, CONCAT(CURDATE(), ' 15:30:00'), CONCAT(CURDATE(), ' 15:30:00'), '15:30:00', 'S', 'F',
   '5.405', 1204, '65', '1', 'N', 'A', 9, '12345678000357', 2, 1, '0', 4, '9', 0,
   CONCAT(CURDATE(), ' 15:10:00'), 'Sem comunicação com a SEFAZ (link de internet fora do ar)',
   NULL, 'N'),
  (105, 4, CONCAT(CURDATE(), ' 14:20:00'), CONCAT(CURDATE(), ' 14:20:00'), '14:20:00', 'S', 'F',
   '5.102', 587, '65', '1', 'N', 'R', 9, '12345678000438', 2, 4, '0', 4, '9', 0,
   CONCAT(CURDATE(), ' 13:45:00'), 'Contingência por tempo limite de resposta da SEFAZ',
   'Cliente estrangeiro; entrega no hotel.', 'N');

-- Access keys from the documents' own data: state, issue year and month,
-- emitter CNPJ, model, series, number, emission type 9 and a numeric code,
-- then the modulo-11 check digit (weights 2 to 9 from the right). Built
-- here so that a demo loaded on another day keeps its keys consistent with
-- its dates.
UPDATE nota_fiscal nf JOIN filial f ON f.filial_id = nf.filial_id
SET nf.chave = CONCAT(IF(f.uf = 'BA', '29', '35'), DATE_FORMAT(nf.data_emissao, '%y%m'),
  LPAD(REPLACE(REPLACE(REPLACE(nf.cnpj_emit, '.', ''), '/', ''), '-', ''), 14, '0'), '65',
  LPAD(nf.serie, 3, '0'), LPAD(nf.num_nota, 9, '0'), '9',
  LPAD(MOD(nf.num_nota * 48271 + nf.filial_id * 7919, 99999989), 8, '0'))
WHERE nf.nota_fiscal_id BETWEEN 101 AND 105;
UPDATE nota_fiscal nf
SET nf.chave = CONCAT(nf.chave, (SELECT IF(MOD(SUM(SUBSTRING(nf.chave, seq, 1) *
    (2 + MOD(43 - seq, 8))), 11) < 2, 0, 11 - MOD(SUM(SUBSTRING(nf.chave, seq, 1) *
    (2 + MOD(43 - seq, 8))), 11)) FROM seq_1_to_43))
WHERE nf.nota_fiscal_id BETWEEN 101 AND 105;

INSERT INTO nota_fiscal_status_envio (nota_fiscal_id, filial_id, cod_retorno_sefaz,
  msg_retorno_sefaz, cod_retorno_zel) VALUES
  (101, 3, 704, 'Rejeicao: NFC-e com Data-Hora de emissao atrasada', 0),
  (102, 3, 704, 'Rejeicao: NFC-e com Data-Hora de emissao atrasada', 0),
  (103, 3, 539, 'Rejeicao: Duplicidade de NF-e com diferenca na Chave de Acesso', 0),
  (104, 3, 100, 'Autorizado o uso da NF-e', 0),
  (105, 4, 704, 'Rejeicao: NFC-e com Data-Hora de emissao atrasada', 0);

-- Items as the point of sale stores them: descriptions, NCM and GTIN copied
-- from the product, CST with its origin digit, amounts of the line.
INSERT INTO nota_fiscal_item (nota_fiscal_item_id, nota_fiscal_id, filial_id, produto_id,
  cod_produto, st, csosn, origem, unid, quant, valor_unit, valor_total, aliq_icms, desc_val,
  base_calc_icms, valor_icms, cfop, cstpis, base_calc_pis, aliq_pis, valor_pis, cstcofins,
  base_calc_cofins, aliq_cofins, valor_cofins, ncm, base_calc_icms_sub_ret, valor_icms_sub_ret,
  descricao, gtin14, num_item, tot_trib, cest, apagado) VALUES
 (1, 101, 3, 1001, '1001', '060', '', '0', 'UN', 2, 8.4900, 16.9800, 0, 0, 0, 0, '5.405', '04',
  0, 0, 0, '04', 0, 0, 0, '3004.90.99', 14.1200, 2.5400,
  'DIPIRONA MONOIDRATADA 500MG 10 COMPRIMIDOS', '7896004703398', 1, 5.3400, '13.001.00', 'N'),
 (2, 101, 3, 1002, '1002', '060', '', '0', 'CX', 1, 19.9000, 17.9100, 0, 1.9900, 0, 0, '5.405',
  '04', 0, 0, 0, '04', 0, 0, 0, '3004.90.69', 16.5000, 2.9700,
  'LOSARTANA POTÁSSICA 50MG 30 COMPRIMIDOS', '7896714205618', 2, 5.6300, '13.002.00', 'N'),
 -- A line taken back at the counter: deleted, never part of the document.
 (3, 101, 3, 1004, '1004', '060', '', '0', 'PCT', 1, 42.5000, 42.5000, 0, 0, 0, 0, '5.405',
  '04', 0, 0, 0, '04', 0, 0, 0, '9619.00.00', 0, 0, 'FRALDA INFANTIL TAMANHO G 30 UNIDADES',
  '7500435141420', 3, 0, NULL, 'S'),
 -- Stored by an older point-of-sale version that kept only the product and
 -- the amounts: description, unit, CST, origin, NCM, GTIN and PIS/COFINS
 -- come from the product.
 (4, 101, 3, 1005, '1005', NULL, NULL, NULL, NULL, 2, 3.4500, 6.9000, 0, 0, 0, 0, '5.405', NULL,
  0, 0, 0, NULL, 0, 0, 0, NULL, 5.7400, 1.0300, NULL, NULL, 4, 1.6500, NULL, 'N'),
 (5, 102, 3, 1003, '1003', '000', '', '0', 'UN', 1, 54.9000, 54.9000, 18.0000, 0, 54.9000,
  9.8800, '5.102', '01', 54.9000, 1.6500, 0.9100, '01', 54.9000, 7.6000, 4.1700, '3304.99.90',
  0, 0, 'PROTETOR SOLAR FPS 50 200ML', '7891010604899', 1, 18.6100, NULL, 'N'),
 (6, 102, 3, 1004, '1004', '060', '', '0', 'PCT', 1, 42.5000, 42.5000, 0, 0, 0, 0, '5.405',
  '04', 0, 0, 0, '04', 0, 0, 0, '9619.00.00', 36.2000, 6.5200,
  'FRALDA INFANTIL TAMANHO G 30 UNIDADES', '7500435141420', 2, 11.2900, '20.044.00', 'N'),
 (7, 103, 3, 1001, '1001', '060', '', '0', 'UN', 3, 8.4900, 25.4700, 0, 0, 0, 0, '5.405', '04',
  0, 0, 0, '04', 0, 0, 0, '3004.90.99', 21.1800, 3.8100,
  'DIPIRONA MONOIDRATADA 500MG 10 COMPRIMIDOS', '7896004703398', 1, 8.0100, '13.001.00', 'N'),
 (8, 104, 3, 1002, '1002', '060', '', '0', 'CX', 1, 19.9000, 19.9000, 0, 0, 0, 0, '5.405', '04',
  0, 0, 0, '04', 0, 0, 0, '3004.90.69', 16.5000, 2.9700,
  'LOSARTANA POTÁSSICA 50MG 30 COMPRIMIDOS', '7896714205618', 1, 6.2600, '13.002.00', 'N'),
 (1, 105, 4, 1003, '1003', '000', '102', '0', 'UN', 1, 54.9000, 54.9000, 0, 0, 0, 0, '5.102',
  '49', 0, 0, 0, '49', 0, 0, 0, '3304.99.90', 0, 0, 'PROTETOR SOLAR FPS 50 200ML',
  '7891010604899', 1, 17.0200, NULL, 'N'),
 (2, 105, 4, 1001, '1001', '060', '500', '0', 'UN', 2, 8.4900, 16.9800, 0, 0, 0, 0, '5.405',
  '49', 0, 0, 0, '49', 0, 0, 0, '3004.90.99', 14.1200, 2.5400,
  'DIPIRONA MONOIDRATADA 500MG 10 COMPRIMIDOS', '7896004703398', 2, 5.3400, '13.001.00', 'N');

INSERT INTO nota_fiscal_item_lote (nota_fiscal_item_lote_id, nota_fiscal_item_id,
  nota_fiscal_id, filial_id, lote_novo_id, qtde) VALUES
 (1, 1, 101, 3, 501, 2), (2, 2, 101, 3, 502, 1), (3, 7, 103, 3, 501, 3),
 (4, 8, 104, 3, 502, 1), (1, 2, 105, 4, 503, 2);

-- The card row is stored under the payment means' id, as the suite's card
-- writer keys it.
INSERT INTO nota_fiscal_pgtos (filial_id, nota_fiscal_id, nota_fiscal_pgtos_id,
  tipospgto_nfe_id, valor, valor_pago, compoe_total_diario, apagado) VALUES
 (3, 101, 1, 1, 10.0000, 10.0000, 'S', 'N'),
 (3, 101, 2, 3, 31.7900, 31.7900, 'S', 'N'),
 (3, 102, 1, 4, 97.4000, 97.4000, 'S', 'N'),
 (3, 103, 1, 1, 25.4700, 30.0000, 'S', 'N'),
 (3, 104, 1, 1, 19.9000, 20.0000, 'S', 'N'),
 (4, 105, 1, 5, 50.0000, 50.0000, 'S', 'N'),
 (4, 105, 2, 1, 21.8800, 25.0000, 'S', 'N');
INSERT INTO nota_fiscal_pgtos_cartao (filial_id, nota_fiscal_id, nota_fiscal_pgtos_id,
  tipospgto_nfe_id, tipo_integracao, nsu, bandeira, cnpj_credenciadora, solucao_tef_id,
  credenc_tef_id, status_credenc_tef, apagado) VALUES
 (3, 101, 3, 3, 1, '004512', 2, '11222333000181', 2, 12, 1, 'N'),
 (3, 102, 4, 4, 2, '887766', 1, NULL, 0, 0, 0, 'N');

INSERT INTO nota_fiscal_local_entrega (nota_fiscal_id, filial_id, logradouro, numero,
  complemento, bairro, cod_municipio_ibge, municipio, UF, apagado) VALUES
 (102, 3, 'Rua Augusta', '1508', 'Apto 12', 'Consolação', '3550308', 'São Paulo', 'SP', 'N'),
 (105, 4, 'Avenida Oceânica', '2456', 'Hotel Farol, quarto 310', 'Ondina', '2927408',
  'Salvador', 'BA', 'N');

-- The XML of the first emission: the consumer is read back from its dest.
INSERT INTO xml_nfe (nota_fiscal_id, filial_id, xml, apagado)
SELECT nf.nota_fiscal_id, nf.filial_id, CONCAT(
  '<?xml version="1.0" encoding="utf-8"?><NFe xmlns="http://www.portalfiscal.inf.br/nfe">',
  '<infNFe versao="3.10" Id="NFe', CONVERT(nf.chave USING utf8mb4), '"><dest>', d.documento,
  '<xNome>', d.nome, '</xNome><indIEDest>9</indIEDest></dest></infNFe></NFe>'), 'N'
FROM nota_fiscal nf JOIN (
  SELECT 101 AS id, 3 AS filial, '<CPF>12345678909</CPF>' AS documento,
    'Maria Aparecida da Silva' AS nome
  UNION ALL SELECT 103, 3, '<CNPJ>11222333000181</CNPJ>', 'Clínica Bem Estar Ltda'
  UNION ALL SELECT 105, 4, '<idEstrangeiro>P1234567</idEstrangeiro>', 'John Smith'
) d ON d.id = nf.nota_fiscal_id AND d.filial = nf.filial_id;
-- A sale to a consumer who was not named: its first XML has no dest.
INSERT INTO xml_nfe (nota_fiscal_id, filial_id, xml, apagado)
SELECT nf.nota_fiscal_id, nf.filial_id, CONCAT(
  '<?xml version="1.0" encoding="utf-8"?><NFe xmlns="http://www.portalfiscal.inf.br/nfe">',
  '<infNFe versao="3.10" Id="NFe', CONVERT(nf.chave USING utf8mb4), '"></infNFe></NFe>'), 'N'
FROM nota_fiscal nf WHERE nf.nota_fiscal_id = 102 AND nf.filial_id = 3;
