-- Demo data of the local default setup (scripts/run.sh): one installation
-- of branch 1.
INSERT INTO identificacao_servidor (filial_id, descricao) VALUES (1, 'Loja matriz (demonstração)');
