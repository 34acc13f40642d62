var x: Integer;
begin
  try
    x := 1 div 0;
  except
    x := 2;
  end;
  try x := StrToInt('a'); finally x := 3; end;
end.
