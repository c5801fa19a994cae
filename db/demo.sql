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
  site_qrcode_nfce_producao, site_qrcode_nfce_homologacao, apagado) VALUES
 ('SP', 'SP', 'SP', 'AN', 'SP', 'SCAN', 'SVC-AN', 'SP',
  'https://www.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx',
  'https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx',
  'N'),
 ('BA', 'BA', 'BA', 'AN', 'BA', 'SCAN', 'SVC-RS', 'BA',
  'http://nfe.sefaz.ba.gov.br/servicos/nfce/modulos/geral/NFCEC_consulta_chave_acesso.aspx',
  'http://hnfe.sefaz.ba.gov.br/servicos/nfce/modulos/geral/NFCEC_consulta_chave_acesso.aspx',
  'N'),
 ('PR', 'PR', 'PR', 'AN', 'PR', 'SCAN', 'SVC-RS', 'PR',
  'http://www.fazenda.pr.gov.br/nfce/qrcode',
  'http://www.fazenda.pr.gov.br/nfce/qrcode',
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

-- Re-sign demo: store 3 with NFC-e of today (the window's default period)
-- issued in offline contingency and refused, one of them still carrying the
-- emitter CNPJ the store had before (a new key is due), and one authorised
-- document that must not qualify. This installation (branch 1) gets plain
-- NFC-e settings so that start-up completes.
INSERT IGNORE INTO filial_config_nfce (filial_id, apagado) VALUES (1, 'N');
INSERT INTO nota_fiscal (nota_fiscal_id, filial_id, data_emissao, data_saida_entrada,
  entrada_saida, num_nota, modelo, serie, chave, cancelada, status_nfe, tipo_emissao,
  cnpj_emit, apagado) VALUES
  (101, 3, CONCAT(CURDATE(), ' 09:12:00'), CONCAT(CURDATE(), ' 09:12:00'), 'S', 1201, '65', '1',
   '35261212345678000357650010000012019000012011', 'N', 'R', 9, '12.345.678/0003-57', 'N'),
  (102, 3, CONCAT(CURDATE(), ' 10:40:00'), CONCAT(CURDATE(), ' 10:40:00'), 'S', 1202, '65', '1',
   '35261212345678000357650010000012029000012026', 'N', 'R', 9, '12345678000357', 'N'),
  (103, 3, CONCAT(CURDATE(), ' 11:05:00'), CONCAT(CURDATE(), ' 11:05:00'), 'S', 1203, '65', '1',
   '35261298765432000198650010000012039000012030', 'N', 'E', 9, '98765432000198', 'N'),
  (104, 3, CONCAT(CURDATE(), ' 15:30:00'), CONCAT(CURDATE(), ' 15:30:00'), 'S', 1204, '65', '1',
   '35261212345678000357650010000012049000012045', 'N', 'A', 9, '12345678000357', 'N');
INSERT INTO nota_fiscal_status_envio (nota_fiscal_id, filial_id, cod_retorno_sefaz,
  msg_retorno_sefaz, cod_retorno_zel) VALUES
  (101, 3, 704, 'Rejeicao: NFC-e com Data-Hora de emissao atrasada', 0),
  (102, 3, 704, 'Rejeicao: NFC-e com Data-Hora de emissao atrasada', 0),
  (103, 3, 539, 'Rejeicao: Duplicidade de NF-e com diferenca na Chave de Acesso', 0),
  (104, 3, 100, 'Autorizado o uso da NF-e', 0);
