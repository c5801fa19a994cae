-- Tables and columns of the suite's database that this system reads and
-- writes, with plausible types. The suite's real schema is not ours: this
-- file serves the tests and the local demo setup.
-- Text columns are latin1 as in the suite; the connection speaks utf8mb4.

CREATE TABLE identificacao_servidor (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  filial_id INT NOT NULL,
  descricao VARCHAR(60) CHARACTER SET latin1 NULL
) ENGINE=InnoDB;
