-- Demo data of the local default setup (scripts/run.sh): one installation
-- of branch 1.
INSERT INTO identificacao_servidor (filial_id, descricao) VALUES (1, 'Loja matriz (demonstração)');

-- Re-sign demo: branch 2 with refused offline-contingency NFC-e of today
-- (the window's default period), one document that must not qualify
-- (authorised), the NFC-e settings of the installation's branch 1 and an
-- office branch that the branch list never offers.
INSERT IGNORE INTO filial (filial_id, nome, escritorio, apagado) VALUES
  (1, 'Loja matriz', 'N', 'N'), (2, 'Loja Centro', 'N', 'N'), (3, 'Loja Norte', 'N', 'N'),
  (9, 'Escritório central', 'S', 'N');
INSERT IGNORE INTO filial_config_nfce (filial_id, apagado) VALUES (1, 'N');
INSERT INTO nota_fiscal (nota_fiscal_id, filial_id, data_emissao, data_saida_entrada,
  entrada_saida, num_nota, modelo, serie, chave, cancelada, status_nfe, tipo_emissao,
  cnpj_emit, apagado) VALUES
  (101, 2, CONCAT(CURDATE(), ' 09:12:00'), CONCAT(CURDATE(), ' 09:12:00'), 'S', 1201, '65', '1',
   '35260312345678000276650010000012019000001011', 'N', 'R', 9, '12345678000276', 'N'),
  (102, 2, CONCAT(CURDATE(), ' 10:40:00'), CONCAT(CURDATE(), ' 10:40:00'), 'S', 1202, '65', '1',
   '35260312345678000276650010000012029000001020', 'N', 'R', 9, '12345678000276', 'N'),
  (103, 2, CONCAT(CURDATE(), ' 11:05:00'), CONCAT(CURDATE(), ' 11:05:00'), 'S', 1203, '65', '1',
   '35260312345678000276650010000012039000001038', 'N', 'E', 9, '12345678000276', 'N'),
  (104, 2, CONCAT(CURDATE(), ' 15:30:00'), CONCAT(CURDATE(), ' 15:30:00'), 'S', 1204, '65', '1',
   '35260312345678000276650010000012049000001046', 'N', 'A', 9, '12345678000276', 'N');
INSERT INTO nota_fiscal_status_envio (nota_fiscal_id, filial_id, cod_retorno_sefaz,
  msg_retorno_sefaz, cod_retorno_zel) VALUES
  (101, 2, 704, 'Rejeicao: NFC-e com Data-Hora de emissao atrasada', 0),
  (102, 2, 704, 'Rejeicao: NFC-e com Data-Hora de emissao atrasada', 0),
  (103, 2, 539, 'Rejeicao: Duplicidade de NF-e com diferenca na Chave de Acesso', 0),
  (104, 2, 100, 'Autorizado o uso da NF-e', 0);
